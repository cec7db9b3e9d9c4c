#pragma once
// A screen that answers the device back key. The root panel asks the first visible
// screen of its back-key rules to act; a screen without this interface is simply hidden.
class IBackKeyHandler {
public:
    virtual ~IBackKeyHandler() = default;
    // What the screen's own close (or back) button does.
    virtual void OnBackKey() = 0;
};
