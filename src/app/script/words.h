#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/data.h"
#include "platform/headset/device.h"

namespace cw {

class Object;

/// One line of a script, read from left to right. A word that is missing or makes no sense throws.
class Words {
public:
    /// Blanks part the words, double quotes keep them together, and "# " begins a comment.
    explicit Words(std::string_view line);

    bool AtEnd() const { return m_next == m_words.size(); }
    std::string Next();
    /// Takes the next word when it is this one.
    bool Take(std::string_view word);
    void ExpectEnd() const;

    /// A number, an enumeration's value, a colour such as #ff0000, or a vector such as 1,2,3.
    template <class T>
    T Next() {
        return Parse(Next()).As<T>();
    }

    /// The value after `keyword`, when that comes next.
    float Option(std::string_view keyword, float fallback) { return Take(keyword) ? Next<float>() : fallback; }
    /// "left", "right", "main" or "off".
    Side NextHand();
    /// A point in the world: "1,2,3", an object, or "Object+1,2,3" with metres along the object's own axes.
    Vec3 NextPoint();
    /// An active object.
    Object& NextObject();

private:
    static DataNode Parse(const std::string& word);

    std::vector<std::string> m_words;
    size_t m_next = 0;
};

/// The first active object of that name; "A/B" is the first B anywhere below an A, and "head" is the player's.
Object* FindInSight(std::string_view name);

}  // namespace cw
