#pragma once

// Where the XML scanner takes its bytes from, a window at a time. Every byte
// it hands out is valid UTF-8 and never splits a character, and a NUL byte
// follows the window, so the scanner's loops stop there without comparing
// positions.
class XmlInput {
public:
    virtual ~XmlInput() = default;

    // Makes the bytes after the current window available. The bytes from
    // keepFrom (inside the window, or null for none) to the window's end stay
    // in front of them: begin points at their first byte afterwards and end
    // past the new bytes. False at the end of the input, after which the
    // window is no longer read.
    virtual bool refill(const char* keepFrom, const char*& begin, const char*& end) = 0;

    // Reads whatever the scanner left and checks the whole input; throws
    // ExcelIOError::unzipFailed when it is damaged.
    virtual void finish() = 0;
};
