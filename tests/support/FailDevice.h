#pragma once

#include <QIODevice>
#include <memory>

// A disk that fills up: writes pass through to the wrapped device until
// `room` bytes have gone through all the devices that share it. The write
// that meets the end is taken in part, as a real disk takes it, and every
// write after it takes nothing.
class FailDevice final : public QIODevice {
public:
    using Room = std::shared_ptr<qint64>;

    FailDevice(QIODevice& target, Room room)
        : target_(target)
        , room_(std::move(room))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    static Room room(qint64 bytes) { return std::make_shared<qint64>(bytes); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        const qint64 taken = std::min(length, *room_);
        if (taken <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 written = target_.write(data, taken);
        if (written > 0) {
            *room_ -= written;
        }
        return written;
    }

private:
    QIODevice& target_;
    Room room_;
};
