#pragma once

#include <QString>
#include <optional>

// A 姓名 cell that writes a number beside the name: the program's own
// 刘洋（2024004） where two students share a name, and what teachers write
// into a drawn seat grid or a name column, 01 李明, 李明⏎2024030101,
// 7号刘洋, 刘洋（7号）.
struct NumberedName {
    QString name;
    // As written, full-width digits read as digits; may hold letters
    // (G2024022) or be a nickname (王芳（小芳）).
    QString number;
    // Written "7号": a seat or roll-call number, which is nobody's 学号.
    bool ordinal = false;
    // Written in brackets behind the name, as the program writes a shared name.
    bool bracketed = false;

    // The name and number of a cell; nothing where no number stands
    // before, after or in brackets behind a name.
    static std::optional<NumberedName> read(const QString& cell);
};
