// What a component needs of a text label to rewrite what it shows: the UI text widget implements it.
#pragma once

#include <string>

namespace ck {

// A mix-in for the text widget components (the UI text and anything else that shows a string). Those
// that change their text from game code find it with GetComponent<TextTarget>() on the widget's object.
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string value) = 0;

protected:
    TextTarget() = default;
    TextTarget(const TextTarget&) = default;
    TextTarget& operator=(const TextTarget&) = default;
};

}  // namespace ck
