#pragma once

#include <memory>
#include <mutex>

#include "platform/core/files.h"
#include "platform/formats/json.h"

struct sqlite3;

namespace cw {

/// JSON documents in named collections, kept in SQLite in the order of their coming. A filter matches a document that
/// has each of its members with an equal value. A write that has returned survives a kill. Safe on any thread; a
/// failure of the database throws.
class DocumentStore {
public:
    struct Collection {
        std::string db;
        std::string name;
    };

    struct Page {
        int64_t skip = 0;
        int64_t limit = INT64_MAX;
        bool newestFirst = false;
    };

    explicit DocumentStore(const Path& file);

    JsonArray Get(const Collection& collection, const JsonObject& filter, const Page& page);
    void Insert(const Collection& collection, const JsonObject& document);
    /// The first match keeps its place; without one the document is added.
    void Replace(const Collection& collection, const JsonObject& filter, const JsonObject& document);
    void Delete(const Collection& collection, const JsonObject& filter);

    /// Adds the documents of `seed`, `{"db": ..., "collection": ..., "documents": [...]}`, unless a seed of this name
    /// has ever been added.
    void Seed(const std::string& name, const JsonObject& seed);

private:
    struct Row {
        int64_t id;
        JsonObject document;
    };

    std::vector<Row> Match(const Collection& collection, const JsonObject& filter, const Page& page);
    void Add(const Collection& collection, const JsonObject& document);

    std::mutex m_mutex;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

}  // namespace cw
