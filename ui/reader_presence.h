#pragma once
// Whether a screen reader listens. The session asks before each command, and
// only then puts its changes into words; a test stands in for the reader.

namespace tambly {

class ReaderPresence {
  public:
    virtual ~ReaderPresence();
    virtual bool Listening() const = 0;
};

// Qt's own answer: assistive technology has turned Qt's accessibility on.
class QtReaderPresence : public ReaderPresence {
  public:
    bool Listening() const override;
};

}  // namespace tambly
