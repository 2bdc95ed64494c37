#pragma once

// The records of an [MS-NRBF] stream. nrbf.h maps C++ types onto them.

#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <variant>

#include "platform/formats/byte_stream.h"

namespace cw::nrbf {

using ObjectId = int32_t;

enum class Primitive : uint8_t { None = 0, Boolean = 1, Byte = 2, Double = 6, Int32 = 8, Int64 = 9, Single = 11 };

/// The declared type of a member or of an array's elements.
struct Type {
    enum class Kind : uint8_t {
        Primitive,
        String,
        Object,
        SystemClass,
        Class,
        ObjectArray,
        StringArray,
        PrimitiveArray
    };

    Kind kind;
    std::string name;
    Primitive primitive = Primitive::None;

    Type ArrayOfIt() const;
    /// With its library, as a generic type's argument is written.
    std::string QualifiedName() const;
};

struct ClassLayout {
    Type type;
    std::vector<std::pair<std::string_view, Type>> members;
};

class Writer {
public:
    using Body = std::function<void(ObjectId)>;

    /// Writes a whole stream; `root` writes its top object.
    Bytes Write(const Body& root);

    /// The members' values follow. `layout` must outlive the writer.
    void BeginClass(ObjectId id, const ClassLayout& layout);
    /// The elements follow.
    void BeginArray(ObjectId id, const Type& element, size_t count);
    void PutNull();
    void PutString(ObjectId id, std::string_view text);
    /// Announces a primitive in a place that is declared as an object.
    void Box(Primitive primitive);
    /// Writes a reference now and its object later.
    void Refer(Body object);
    ObjectId NewId() { return ++m_lastId; }
    ByteWriter& Raw() { return m_out; }

private:
    void MentionLibraryOf(const Type& type);
    void PutTypeDetails(const Type& type);

    ByteWriter m_out;
    ObjectId m_lastId = 0;
    ObjectId m_libraryId = 0;
    std::deque<std::pair<ObjectId, Body>> m_deferred;
    std::map<const ClassLayout*, ObjectId> m_described;
};

struct Reference {
    ObjectId id;
};

/// Null, a primitive, or the way to a `Node`.
using Value = std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, Reference>;

struct Node {
    enum class Kind { String, Array, Record };

    Kind kind;
    std::string_view text;  ///< A string's text, or a record's class name.
    const std::vector<std::string_view>* memberNames = nullptr;
    std::vector<Value> values;

    /// Null when the record has none of that name.
    const Value* Member(std::string_view name) const;
};

/// A parsed stream: plain data that points into the stream's bytes, whatever classes those name. Throws `MalformedData`
/// at a stream that is broken, nested too deep, or that would unfold to far more than its own length.
class Graph {
public:
    /// Ignores what follows the end record.
    explicit Graph(ByteView stream);

    Value Root() const;
    /// Null for a null value. Each visit is charged, since any number of references may share one node.
    const Node* Visit(const Value& value);

private:
    struct Layout {
        std::string_view name;
        std::vector<std::string_view> memberNames;
        std::vector<Primitive> primitives;  ///< `None` where the value is a record of its own.
    };

    void Charge(size_t values);
    size_t ReadCount();
    Value ReadPrimitive(Primitive primitive);
    Primitive ReadTypeDetails(Type::Kind kind);
    const Layout& ReadLayout(ObjectId id, bool hasLibrary);
    bool ReadRecord(std::vector<Value>& into, size_t room, int depth);
    void ReadMembers(ObjectId id, const Layout& layout, int depth);
    void ReadElements(ObjectId id, size_t count, Primitive primitive, int depth);
    void ReadGeneralArray(ObjectId id, int depth);
    Node& AddNode(ObjectId id, Node node);

    ByteReader m_in;
    size_t m_budget;
    ObjectId m_rootId = 0;
    std::unordered_map<ObjectId, Node> m_nodes;
    std::unordered_map<ObjectId, Layout> m_layouts;
};

}  // namespace cw::nrbf
