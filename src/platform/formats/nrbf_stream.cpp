/*
 * Writes object graphs as MS-NRBF records, and parses such a stream back into plain nodes. When
 * writing, `Write` runs a callback for the top object; objects handed to `Refer` wait in a queue
 * and are written once the top object is complete. When reading, the constructor parses the whole
 * stream: `ReadRecord` picks a case by the tag byte and recurses through `ReadMembers` and
 * `ReadElements`, which file objects in `m_nodes` by id and leave a `Reference` where they stood.
 * Callers then start at `Root` and follow values with `Visit`. Parsing and visiting draw on one
 * budget, kept by `Charge`.
 */
#include "platform/formats/nrbf_stream.h"

namespace cw::nrbf {
namespace {

constexpr std::string_view OwnLibrary = "Chromwall, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view SystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

constexpr size_t LongestStreamBytes = 256 << 20;
constexpr size_t MostMembers = 256;
// Bounds the recursion of `ReadRecord`, and with it the call stack that a stream can use up.
constexpr int DeepestNesting = 32;
// Runs of nulls and shared objects let an honest stream unfold a little, and a hostile one without end.
constexpr size_t ValuesPerByte = 8;
// Gives short streams some slack: one of 100 bytes may unfold to 100 * 8 + 4096 = 4896 values.
constexpr size_t SpareValues = 4096;

// These numbers are the tag bytes in the stream, so they must not be changed. Tags without a name
// here, such as 2 and 3, end in the default case of `ReadRecord`, which throws.
enum class Record : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    String = 6,
    Array = 7,
    BoxedPrimitive = 8,
    Reference = 9,
    Null = 10,
    End = 11,
    Library = 12,
    FewNulls = 13,
    ManyNulls = 14,
    PrimitiveArray = 15,
    ObjectArray = 16,
    StringArray = 17,
};

enum class ArrayShape : uint8_t { Single, Jagged };

}  // namespace

// An array of primitives keeps `primitive`, because `PutTypeDetails` writes it for that kind too.
// An array of arrays falls to the default: it becomes a system class known by its name alone, with
// `primitive` back at `None`.
Type Type::ArrayOfIt() const {
    switch (kind) {
        case Kind::Primitive: return {Kind::PrimitiveArray, name + "[]", primitive};
        case Kind::String: return {Kind::StringArray, name + "[]"};
        case Kind::Object: return {Kind::ObjectArray, name + "[]"};
        case Kind::Class: return {Kind::Class, name + "[]"};
        default: return {Kind::SystemClass, name + "[]"};
    }
}

std::string Type::QualifiedName() const {
    return fmt::format("[{}, {}]", name, kind == Kind::Class ? OwnLibrary : SystemLibrary);
}

Bytes Writer::Write(const Body& root) {
    const ObjectId rootId = NewId();
    m_out.Put(Record::Header);
    for (const int32_t field : {rootId, -1, 1, 0}) m_out.Put(field);  // No headers; version 1.0.
    root(rootId);
    // A body may call `Refer` and so append to the queue while it runs. A deque leaves its
    // elements in place when it grows at the end, so the running body stays valid; it is popped
    // only after it returns.
    for (; !m_deferred.empty(); m_deferred.pop_front()) m_deferred.front().second(m_deferred.front().first);
    m_out.Put(Record::End);
    return m_out.Take();
}

void Writer::BeginClass(ObjectId id, const ClassLayout& layout) {
    // Layouts are told apart by address, not by content. The first object of a layout carries the
    // full description, and later ones name that object's id instead: if object 3 described the
    // class, object 7 is written as `ClassWithId`, 7, 3.
    if (const auto [first, isNew] = m_described.emplace(&layout, id); !isNew) {
        m_out.Put(Record::ClassWithId);
        m_out.Put(id);
        m_out.Put(first->second);
        return;
    }
    const bool isOwn = layout.type.kind == Type::Kind::Class;
    // The library is a record of its own, so it has to be written before the class record begins.
    // Once that has started, its fields must follow one another unbroken.
    MentionLibraryOf(layout.type);
    for (const auto& [name, type] : layout.members) MentionLibraryOf(type);
    m_out.Put(isOwn ? Record::ClassWithMembersAndTypes : Record::SystemClassWithMembersAndTypes);
    m_out.Put(id);
    m_out.PutText(layout.type.name);
    m_out.Put(int32_t(layout.members.size()));
    // The description goes by column: all names, then all kinds, then all details. For an Int32
    // `a` and a string `b` that is "a", "b", kinds 0 and 1, then 8 for `a` and nothing for `b`.
    for (const auto& [name, type] : layout.members) m_out.PutText(name);
    for (const auto& [name, type] : layout.members) m_out.Put(type.kind);
    for (const auto& [name, type] : layout.members) PutTypeDetails(type);
    if (isOwn) m_out.Put(m_libraryId);
}

void Writer::BeginArray(ObjectId id, const Type& element, size_t count) {
    MentionLibraryOf(element);
    // Primitives, objects and strings have short records of their own. Other elements need the
    // general record, which also states the shape, the number of dimensions (1) and the element's
    // kind.
    const Record record = element.kind == Type::Kind::Primitive ? Record::PrimitiveArray
                          : element.kind == Type::Kind::Object  ? Record::ObjectArray
                          : element.kind == Type::Kind::String  ? Record::StringArray
                                                                : Record::Array;
    m_out.Put(record);
    m_out.Put(id);
    if (record == Record::Array) {
        m_out.Put(ArrayShape::Single);
        m_out.Put(int32_t{1});
    }
    m_out.Put(int32_t(count));
    if (record == Record::Array) m_out.Put(element.kind);
    PutTypeDetails(element);
}

void Writer::PutNull() {
    m_out.Put(Record::Null);
}

void Writer::PutString(ObjectId id, std::string_view text) {
    m_out.Put(Record::String);
    m_out.Put(id);
    m_out.PutText(text);
}

void Writer::Box(Primitive primitive) {
    m_out.Put(Record::BoxedPrimitive);
    m_out.Put(primitive);
}

// The id is drawn here and stored with the body, so the reference written now and the object
// written later agree.
void Writer::Refer(Body object) {
    m_out.Put(Record::Reference);
    m_out.Put(m_deferred.emplace_back(NewId(), std::move(object)).first);
}

void Writer::MentionLibraryOf(const Type& type) {
    // An id of 0 means that the library has not been written yet; `NewId` starts at 1. Libraries
    // and objects share one numbering.
    if (type.kind != Type::Kind::Class || m_libraryId != 0) return;
    m_libraryId = NewId();
    m_out.Put(Record::Library);
    m_out.Put(m_libraryId);
    m_out.PutText(OwnLibrary);
}

// What follows a kind depends on it: primitives and their arrays add a type byte, classes add
// their name, and `Kind::Class` also adds the library's id. Strings, objects and their arrays add
// nothing. `ReadTypeDetails` must consume exactly the same fields.
void Writer::PutTypeDetails(const Type& type) {
    if (type.primitive != Primitive::None) m_out.Put(type.primitive);
    if (type.kind == Type::Kind::SystemClass || type.kind == Type::Kind::Class) m_out.PutText(type.name);
    if (type.kind == Type::Kind::Class) m_out.Put(m_libraryId);
}

// Needs a node of kind `Record`, since other nodes have no `memberNames`. A name that is not found
// gives an index equal to the number of members, which is past the last value, and so null.
const Value* Node::Member(std::string_view name) const {
    const size_t index = std::ranges::find(*memberNames, name) - memberNames->begin();
    return index < values.size() ? &values[index] : nullptr;
}

Graph::Graph(ByteView stream) : m_in(stream), m_budget(stream.size() * ValuesPerByte + SpareValues) {
    if (stream.size() > LongestStreamBytes) throw MalformedData("the stream is too long");
    if (m_in.Get<Record>() != Record::Header) throw MalformedData("the stream has no header");
    m_rootId = m_in.Get<ObjectId>();
    m_in.Get<ObjectId>();
    if (m_in.Get<int32_t>() != 1 || m_in.Get<int32_t>() != 0) throw MalformedData("the stream's version is unknown");
    // Top-level values are thrown away after each record, because the objects themselves stay in
    // `m_nodes`. The loop stops at the end record.
    for (std::vector<Value> top; ReadRecord(top, 1, 0);) top.clear();
}

Value Graph::Root() const {
    return m_rootId == 0 ? Value() : Reference{m_rootId};
}

// References are resolved here and not while parsing, so one may point to an object that comes
// later in the stream. A primitive leads to no node, and throws just like an unknown id.
const Node* Graph::Visit(const Value& value) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    const auto* reference = std::get_if<Reference>(&value);
    const auto found = reference ? m_nodes.find(reference->id) : m_nodes.end();
    if (found == m_nodes.end()) throw MalformedData("an object is missing");
    const Node& node = found->second;
    // Long text counts by the room it takes up in units of `Value`, so visiting one big string
    // again and again also drains the budget.
    Charge(1 + node.values.size() + (node.kind == Node::Kind::String ? node.text.size() / sizeof(Value) : 0));
    return &node;
}

void Graph::Charge(size_t values) {
    // Comparing before subtracting keeps the unsigned budget from wrapping round.
    if (values > m_budget) throw MalformedData("the stream unfolds to too much");
    m_budget -= values;
}

size_t Graph::ReadCount() {
    const auto count = m_in.Get<int32_t>();
    // As a `size_t`, a negative count would turn into a huge one.
    if (count < 0) throw MalformedData("a count is negative");
    return count;
}

Value Graph::ReadPrimitive(Primitive primitive) {
    switch (primitive) {
        case Primitive::Boolean: return m_in.Get<bool>();
        case Primitive::Byte: return m_in.Get<uint8_t>();
        case Primitive::Double: return m_in.Get<double>();
        case Primitive::Int32: return m_in.Get<int32_t>();
        case Primitive::Int64: return m_in.Get<int64_t>();
        case Primitive::Single: return m_in.Get<float>();
        default: throw MalformedData("a primitive type is not one of the game's");
    }
}

// Returns the primitive only for values that stand directly in the record. Everything else is read
// to move past it and then dropped, because the value's own record says what it is.
Primitive Graph::ReadTypeDetails(Type::Kind kind) {
    // The kind was cast from a raw byte, so it can hold a number that the enum does not name, such
    // as 8.
    if (kind > Type::Kind::PrimitiveArray) throw MalformedData("a member's kind is unknown");
    if (kind == Type::Kind::Primitive) return m_in.Get<Primitive>();
    if (kind == Type::Kind::PrimitiveArray) m_in.Get<Primitive>();
    if (kind == Type::Kind::SystemClass || kind == Type::Kind::Class) m_in.GetText();
    if (kind == Type::Kind::Class) m_in.Get<ObjectId>();
    return Primitive::None;
}

const Graph::Layout& Graph::ReadLayout(ObjectId id, bool hasLibrary) {
    Layout layout{.name = m_in.GetText()};
    const size_t count = ReadCount();
    if (count > MostMembers) throw MalformedData("a class has too many members");
    for (size_t i = 0; i < count; ++i) layout.memberNames.push_back(m_in.GetText());
    // `GetRaw` takes all the kinds at once before the loop starts, so the details read inside it
    // are those that follow the last kind.
    for (const std::byte kind : m_in.GetRaw(count)) layout.primitives.push_back(ReadTypeDetails(Type::Kind(kind)));
    if (hasLibrary) m_in.Get<ObjectId>();
    // If the id is already taken, the earlier layout stays and is returned, but `AddNode` then
    // rejects the object.
    return m_layouts.emplace(id, std::move(layout)).first->second;
}

// Adds what the next record stands for, which is at most `room` values. False at the end record.
bool Graph::ReadRecord(std::vector<Value>& into, size_t room, int depth) {
    if (depth > DeepestNesting) throw MalformedData("the stream is nested too deep");
    const auto record = m_in.Get<Record>();
    switch (record) {
        case Record::End:
            if (depth > 0) throw MalformedData("the stream ends inside an object");
            return false;
        case Record::BoxedPrimitive: into.push_back(ReadPrimitive(m_in.Get<Primitive>())); return true;
        case Record::Null: into.emplace_back(); return true;
        // A run of nulls is one record for several values, so it must fit the places left: after 3
        // of 10 elements `room` is 7, and a run of 8 throws.
        case Record::FewNulls:
        case Record::ManyNulls: {
            const size_t count = record == Record::FewNulls ? m_in.Get<uint8_t>() : ReadCount();
            if (count > room) throw MalformedData("an array overflows");
            into.resize(into.size() + count);
            return true;
        }
        default: break;
    }

    // The remaining records that are accepted all begin with an id.
    const auto id = m_in.Get<ObjectId>();
    switch (record) {
        // Adds no value but returns true, so callers have to loop until they have enough values
        // instead of counting records.
        case Record::Library: m_in.GetText(); return true;
        case Record::Reference: break;
        case Record::String: AddNode(id, {Node::Kind::String, m_in.GetText()}); break;
        case Record::ClassWithId: {
            const auto layout = m_layouts.find(m_in.Get<ObjectId>());
            if (layout == m_layouts.end()) throw MalformedData("a class is used before it is described");
            ReadMembers(id, layout->second, depth);
            break;
        }
        case Record::SystemClassWithMembersAndTypes:
        case Record::ClassWithMembersAndTypes:
            ReadMembers(id, ReadLayout(id, record == Record::ClassWithMembersAndTypes), depth);
            break;
        case Record::Array: ReadGeneralArray(id, depth); break;
        case Record::PrimitiveArray:
        case Record::ObjectArray:
        case Record::StringArray: {
            const size_t count = ReadCount();
            ReadElements(id, count, record == Record::PrimitiveArray ? m_in.Get<Primitive>() : Primitive::None, depth);
            break;
        }
        default: throw MalformedData("a record is not of a kind that the game writes");
    }
    // An object written in place and a mere reference leave the same value behind, so readers of
    // the graph need not tell them apart.
    into.push_back(Reference{id});
    return true;
}

void Graph::ReadMembers(ObjectId id, const Layout& layout, int depth) {
    // Charged before anything is reserved, so a small stream cannot claim much memory by repeating
    // a large class.
    Charge(layout.primitives.size());
    // This reference is held while nested records add more nodes and layouts. That works because
    // `unordered_map` does not move its elements when it grows; the pointer to `memberNames`
    // relies on the same.
    std::vector<Value>& values = AddNode(id, {Node::Kind::Record, layout.name, &layout.memberNames}).values;
    values.reserve(layout.primitives.size());
    while (values.size() < layout.primitives.size()) {
        if (const Primitive primitive = layout.primitives[values.size()]; primitive != Primitive::None) {
            values.push_back(ReadPrimitive(primitive));
        } else {
            ReadRecord(values, 1, depth + 1);
        }
    }
}

void Graph::ReadElements(ObjectId id, size_t count, Primitive primitive, int depth) {
    // Rejects a huge count before any element is read: with 4896 values left, a count of 5000
    // throws here.
    Charge(count);
    std::vector<Value>& values = AddNode(id, {Node::Kind::Array}).values;
    while (values.size() < count) {
        if (primitive != Primitive::None) {
            values.push_back(ReadPrimitive(primitive));
        } else {
            ReadRecord(values, count - values.size(), depth + 1);
        }
    }
}

void Graph::ReadGeneralArray(ObjectId id, int depth) {
    // Both shapes are read alike, since the inner arrays of a jagged one are records of their own.
    // The number of dimensions must be 1.
    if (m_in.Get<ArrayShape>() > ArrayShape::Jagged || ReadCount() != 1) throw MalformedData("an array is not a row");
    const size_t count = ReadCount();
    ReadElements(id, count, ReadTypeDetails(m_in.Get<Type::Kind>()), depth);
}

Node& Graph::AddNode(ObjectId id, Node node) {
    const auto [added, isNew] = m_nodes.emplace(id, std::move(node));
    if (!isNew) throw MalformedData("two objects have one id");
    return added->second;
}

}  // namespace cw::nrbf
