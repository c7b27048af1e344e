/*
 * Reads a learner's strokes file with a small JSON reader and turns it into LearnerStroke lists.
 * Reader builds a tree of Value nodes, each noting the line it started on, and keeps only the
 * first error. ParseLearnerStrokes accepts either a bare array of strokes or an object with a
 * "strokes" member. Point turns each [x, y] or [x, y, pressure] array into a rounded point. Every
 * failure leaves a message in why, prefixed with its line where one is known.
 */
#include "tools/brisalo/practice_input.h"

#include <cmath>
#include <cstdlib>

namespace brisalo {
namespace {

// Positions beyond this are no canvas position at all.
constexpr double kFarthest = 1e6;
// Nesting deeper than a strokes file ever needs is refused before it can exhaust the stack.
constexpr int kDeepest = 32;

// A parsed node. A string's text is not kept, so only object keys, numbers and the shape of the
// tree survive parsing.
struct Value {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    double number = 0;
    std::vector<Value> items;        // the array's items, or the object's member values
    std::vector<std::string> keys;   // the object's member names, one per item
    // The line where the value starts, for error messages after parsing.
    size_t line = 1;
};

class Reader {
public:
    // Holds a reference to text, so the text must outlive the reader.
    explicit Reader(const std::string& text) : s_(text) {}

    // The whole text must be one value followed only by whitespace.
    bool Document(Value* v)
    {
        if (!Parse(v, 0))
            return false;
        Space();
        // Anything left after the value, such as a second array, fails even though the first value
        // parsed.
        return i_ == s_.size() || Fail("unexpected text after the end");
    }
    const std::string& Error() const { return error_; }

private:
    // Only the first message is kept, so the nested calls returning false as they unwind cannot
    // overwrite the real cause; it returns false so callers can write "return Fail(...)".
    bool Fail(const std::string& what)
    {
        if (error_.empty())
            error_ = "line " + std::to_string(line_) + ": " + what;
        return false;
    }
    void Space()
    {
        // Counting newlines here is what gives every later message its line number.
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
            if (s_[i_++] == '\n')
                ++line_;
    }
    bool Word(const char* w)
    {
        // The literal must match exactly at the current position, so "tru" or "nul" at the end of
        // the text fails.
        const std::string word = w;
        if (s_.compare(i_, word.size(), word) != 0)
            return Fail("unexpected character");
        i_ += word.size();
        return true;
    }
    bool Text(std::string* out)
    {
        // The caller has already seen the quote at i_.
        ++i_;   // the opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            // A raw newline or other control character inside a string is refused.
            if (c == '\n' || static_cast<unsigned char>(c) < 0x20)
                return Fail("a string runs past the end of its line");
            if (c == '\\') {
                // A backslash at the very end breaks out of the loop, and the check below then
                // reports an unclosed string.
                if (i_ >= s_.size())
                    break;
                c = s_[i_++];
                if (c == 'u') {   // keys we know are plain ASCII; keep the escape's place only
                    if (i_ + 4 > s_.size())
                        break;
                    i_ += 4;
                    c = '?';
                }
            }
            out->push_back(c);
        }
        if (i_ >= s_.size())
            return Fail("a string is not closed");
        ++i_;
        return true;
    }
    bool Parse(Value* v, int depth)
    {
        // depth grows by one for each enclosing array or object, so at most 33 levels of nesting
        // are accepted.
        if (depth > kDeepest)
            return Fail("nested too deeply");
        Space();
        // The line is taken after leading whitespace, so it points at the value itself and not at
        // the line before it.
        v->line = line_;
        if (i_ >= s_.size())
            return Fail("the text ends where a value was expected");
        const char c = s_[i_];
        if (c == '[' || c == '{') {
            const bool array = c == '[';
            v->kind = array ? Value::Array : Value::Object;
            ++i_;
            Space();
            // An empty [] or {} ends at once with no items.
            if (i_ < s_.size() && s_[i_] == (array ? ']' : '}')) {
                ++i_;
                return true;
            }
            for (;;) {
                Value item;
                std::string key;
                if (!array) {
                    Space();
                    if (i_ >= s_.size() || s_[i_] != '"')
                        return Fail("an object's member needs a name in quotes");
                    if (!Text(&key))
                        return false;
                    Space();
                    if (i_ >= s_.size() || s_[i_] != ':')
                        return Fail("a ':' must follow a member's name");
                    ++i_;
                }
                if (!Parse(&item, depth + 1))
                    return false;
                // Keys are pushed beside items, so keys[i] names items[i].
                if (!array)
                    v->keys.push_back(std::move(key));
                v->items.push_back(std::move(item));
                Space();
                // After a comma the loop expects another value. A trailing comma before ']' then
                // fails as an unexpected character, and one before '}' fails for want of a quoted
                // name.
                if (i_ < s_.size() && s_[i_] == ',') {
                    ++i_;
                    continue;
                }
                if (i_ < s_.size() && s_[i_] == (array ? ']' : '}')) {
                    ++i_;
                    return true;
                }
                return Fail(array ? "expected ',' or ']'" : "expected ',' or '}'");
            }
        }
        if (c == '"') {
            v->kind = Value::String;
            std::string ignored;
            return Text(&ignored);
        }
        if (c == 't' || c == 'f') {
            v->kind = Value::Bool;
            return Word(c == 't' ? "true" : "false");
        }
        // null leaves the kind at its default, Null.
        if (c == 'n')
            return Word("null");
        const char* start = s_.c_str() + i_;
        char* end = nullptr;
        // strtod decides where the number ends; a non-finite result is refused later by Point.
        v->number = std::strtod(start, &end);
        if (end == start)
            return Fail("unexpected character");
        v->kind = Value::Number;
        i_ += static_cast<size_t>(end - start);
        return true;
    }

    const std::string& s_;
    size_t i_ = 0;
    size_t line_ = 1;
    std::string error_;
};

std::string At(const Value& v, const std::string& what) { return "line " + std::to_string(v.line) + ": " + what; }

bool Point(const Value& v, size_t stroke, LearnerStroke* out, std::string* why)
{
    // Points are numbered from one by how many the stroke already holds, so the third point of
    // stroke 2 reads "point 3 of stroke 2".
    const std::string where = "point " + std::to_string(out->points.size() + 1) + " of stroke " +
                              std::to_string(stroke);
    if (v.kind != Value::Array || v.items.size() < 2 || v.items.size() > 3) {
        *why = At(v, where + " is not [x, y] or [x, y, pressure]");
        return false;
    }
    // A point without pressure gets full pressure, 255.
    double n[3] = {0, 0, 255};
    for (size_t i = 0; i < v.items.size(); ++i) {
        const Value& item = v.items[i];
        // The bound of 1e6 keeps the lround results inside int32_t.
        if (item.kind != Value::Number || !std::isfinite(item.number) || std::fabs(item.number) > kFarthest) {
            *why = At(item, where + " has a value that is no position");
            return false;
        }
        n[i] = item.number;
    }
    // A single point with a pressure value marks the whole stroke as a stylus stroke.
    if (v.items.size() == 3) {
        if (n[2] < 0 || n[2] > 255) {
            *why = At(v.items[2], where + ": pressure runs from 0 to 255");
            return false;
        }
        out->stylus = true;
    }
    // lround rounds halves away from zero: 10.5 becomes 11, -10.5 becomes -11, and a pressure of
    // 127.5 becomes 128.
    out->points.push_back({static_cast<int32_t>(std::lround(n[0])), static_cast<int32_t>(std::lround(n[1])),
                           static_cast<int>(std::lround(n[2]))});
    return true;
}

}  // namespace

bool ParseLearnerStrokes(const std::string& text, std::vector<LearnerStroke>* strokes, std::string* why)
{
    Value root;
    Reader reader(text);
    if (!reader.Document(&root)) {
        *why = reader.Error();
        return false;
    }
    const Value* list = &root;
    if (root.kind == Value::Object) {
        list = nullptr;
        // The loop does not stop at the first match, so when "strokes" appears twice the last one
        // is used.
        for (size_t i = 0; i < root.keys.size(); ++i)
            if (root.keys[i] == "strokes")
                list = &root.items[i];
        if (!list) {
            *why = "the object has no \"strokes\" member";
            return false;
        }
    }
    // A root that is neither an array nor an object, such as a bare number, fails here.
    if (list->kind != Value::Array) {
        *why = At(*list, "the strokes must be an array of strokes");
        return false;
    }
    // strokes is cleared only after the text parses, so a syntax error leaves it untouched; a bad
    // point later leaves the strokes before it in place.
    strokes->clear();
    for (const Value& s : list->items) {
        // Strokes are numbered from one for the messages.
        const size_t number = strokes->size() + 1;
        if (s.kind != Value::Array) {
            *why = At(s, "stroke " + std::to_string(number) + " is not an array of points");
            return false;
        }
        LearnerStroke stroke;
        // An empty stroke [] is accepted and kept with no points.
        for (const Value& p : s.items)
            if (!Point(p, number, &stroke, why))
                return false;
        strokes->push_back(std::move(stroke));
    }
    return true;
}

}  // namespace brisalo
