#pragma once
// Reading the properties of a clip that scripts and tests look at, as text.
#include <optional>
#include <string>

#include "runtime/DisplayObject.h"

namespace app {

enum class Property { Frame, Label, X, Y, ScaleX, ScaleY, Alpha, Visible, Text, Exists, NumChildren };

std::optional<Property> propertyByName(const std::string& name);
const char* propertyName(Property p);
// The list of property names, for messages.
const char* propertyNames();

struct Reading {
    std::optional<std::string> value;
    std::string error;  // when the node has no such property
};

// node may be null: then only "exists" answers (false).
Reading readProperty(const rt::DisplayObject* node, Property p);

// Whether a wanted value is well formed for the property (a number, true/false, ...).
bool validValue(Property p, const std::string& wanted);
// Numbers match within 0.001, so a printed value can be expected back.
bool matches(Property p, const std::string& actual, const std::string& wanted);

// Up to three decimals, no trailing zeros: "100", "0.5", "-12.125".
std::string formatNumber(double v);
// One line: path, frame, label, x, y, scale (x/y), alpha, visible, and text of a text field.
std::string describeLine(const std::string& path, const rt::DisplayObject& node);
// The text quoted, with quotes, backslashes and line breaks escaped.
std::string quoted(const std::string& text);

}  // namespace app
