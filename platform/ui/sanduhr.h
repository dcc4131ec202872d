// The hourglass (wait cursor) for the span of a piece of work: on while the object lives, also when
// the work ends early or fails.
#pragma once

class Sanduhr {
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

    // Ends the hourglass before the object goes (before a window is shown or the user is asked).
    void aus();

private:
    bool aktiv_ = true;
};
