#pragma once

// Where the XML scanner takes its bytes from, a window at a time. Every byte
// it hands out is valid UTF-8 and never splits a character.
class XmlInput {
public:
    virtual ~XmlInput() = default;

    // Makes the bytes after the current window available. The bytes from
    // keepFrom (inside the window, or null for none) to the window's end stay
    // in front of them: begin points at their first byte afterwards and end
    // past the new bytes. False, with the window unchanged, at the end.
    virtual bool refill(const char* keepFrom, const char*& begin, const char*& end) = 0;

    // Reads whatever the scanner left and checks the whole input; throws
    // ExcelIOError::unzipFailed when it is damaged.
    virtual void finish() = 0;
};
