/*
 * Stores each document as a row of JSON text and filters the rows here, not in SQL. The public
 * methods take the mutex and then work through Match and Add, which expect it to be held already.
 * SQL runs through a small statement wrapper that turns error codes into exceptions, and deletions
 * and seeds are wrapped in a transaction that those exceptions roll back.
 */
#include "server/document_store.h"

#include <sqlite3.h>

#include <algorithm>

namespace cw {
namespace {

constexpr int BusyMilliseconds = 5000;

class Statement {
public:
    template <class... Values>
    Statement(sqlite3* database, const char* sql, const Values&... values) : m_database(database) {
        Check(sqlite3_prepare_v2(database, sql, -1, &m_statement, nullptr));
        // SQLite numbers its parameters from 1, and the comma fold binds the values from left to
        // right, so they must be passed in the order of the question marks.
        [[maybe_unused]] int index = 0;
        (Bind(++index, values), ...);
    }

    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_statement); }

    /// True while there is a row.
    bool Step() { return Check(sqlite3_step(m_statement)) == SQLITE_ROW; }
    int64_t Integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    // The pointer is valid until the statement steps again or is finalized, so a caller must use
    // or copy the text before that.
    const char* Text(int column) const {
        return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    }

private:
    void Bind(int index, int64_t value) { sqlite3_bind_int64(m_statement, index, value); }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the
        // binding.
        sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    int Check(int status) const {
        if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
        throw std::runtime_error(fmt::format("the document store failed: {}", sqlite3_errmsg(m_database)));
    }

    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

/// Does all of `work` or none of it.
template <class Work>
void Transact(sqlite3* database, Work work) {
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // halfway through `work`. It stands outside the try, as a failed BEGIN leaves nothing to roll
    // back.
    Statement(database, "BEGIN IMMEDIATE").Step();
    try {
        work();
        Statement(database, "COMMIT").Step();
    } catch (...) {
        // Runs without the checking wrapper, which could throw here and hide the error that is
        // being passed on.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

sqlite3* Open(const Path& file) {
    std::filesystem::create_directories(file.parent_path());
    sqlite3* database = nullptr;
    // A failure shows in the first statement, with its reason.
    sqlite3_open(file.c_str(), &database);
    return database;
}

bool Matches(const JsonObject& document, const JsonObject& filter) {
    // An empty filter matches every document. A filter {"a": 1} matches {"a": 1, "b": 2} but not
    // {"b": 2}.
    return std::ranges::all_of(filter.Members(), [&](const JsonObject::Member& wanted) {
        const Json* value = document.Find(wanted.first);
        return value && *value == wanted.second;
    });
}

}  // namespace

DocumentStore::DocumentStore(const Path& file) : m_database(Open(file), sqlite3_close) {
    // Set before the first statement, so that the set-up below also waits for a locked database
    // instead of failing at once.
    sqlite3_busy_timeout(m_database.get(), BusyMilliseconds);
    for (const char* sql : {
             "PRAGMA journal_mode = WAL",
             "PRAGMA synchronous = NORMAL",
             "CREATE TABLE IF NOT EXISTS documents (id INTEGER PRIMARY KEY, db TEXT, collection TEXT, json TEXT)",
             "CREATE INDEX IF NOT EXISTS by_collection ON documents (db, collection)",
             "CREATE TABLE IF NOT EXISTS seeds (name TEXT PRIMARY KEY)",
         }) {
        Statement(m_database.get(), sql).Step();
    }
}

JsonArray DocumentStore::Get(const Collection& collection, const JsonObject& filter, const Page& page) {
    const std::scoped_lock lock(m_mutex);
    JsonArray documents;
    for (Row& row : Match(collection, filter, page)) documents.emplace_back(std::move(row.document));
    return documents;
}

void DocumentStore::Insert(const Collection& collection, const JsonObject& document) {
    const std::scoped_lock lock(m_mutex);
    Add(collection, document);
}

void DocumentStore::Replace(const Collection& collection, const JsonObject& filter, const JsonObject& document) {
    const std::scoped_lock lock(m_mutex);
    // The search and the write happen under one lock, so no other thread of this store can change
    // the row between them. Updating by id is what keeps the document's place in the order.
    const std::vector<Row> old = Match(collection, filter, {.limit = 1});
    if (old.empty()) return Add(collection, document);
    Statement(m_database.get(), "UPDATE documents SET json = ? WHERE id = ?", Json(document).Dump(), old[0].id).Step();
}

void DocumentStore::Delete(const Collection& collection, const JsonObject& filter) {
    const std::scoped_lock lock(m_mutex);
    Transact(m_database.get(), [&] {
        // Match has read all its rows into a vector before the first deletion, so no query is open
        // on rows that are being removed.
        for (const Row& row : Match(collection, filter, {})) {
            Statement(m_database.get(), "DELETE FROM documents WHERE id = ?", row.id).Step();
        }
    });
}

void DocumentStore::Seed(const std::string& name, const JsonObject& seed) {
    const Json* list = seed.Find("documents");
    if (!list || !list->As<JsonArray>()) throw std::runtime_error(fmt::format("the seed '{}' has no documents", name));

    const std::scoped_lock lock(m_mutex);
    Transact(m_database.get(), [&] {
        // The name is recorded in the same transaction as the documents: if one of them is not an
        // object, std::get throws and the name is rolled back too, so the seed can be tried again.
        // A name already there gives zero changes, and the documents are not added twice, even if
        // they have been deleted since.
        Statement(m_database.get(), "INSERT OR IGNORE INTO seeds VALUES (?)", name).Step();
        if (sqlite3_changes(m_database.get()) == 0) return;
        for (const Json& document : *list->As<JsonArray>()) {
            Add({seed.Text("db"), seed.Text("collection")}, std::get<JsonObject>(document.Held()));
        }
    });
}

std::vector<DocumentStore::Row> DocumentStore::Match(const Collection& collection, const JsonObject& filter,
                                                     const Page& page) {
    Statement rows(m_database.get(),
                   page.newestFirst ? "SELECT id, json FROM documents WHERE db = ? AND collection = ? ORDER BY id DESC"
                                    : "SELECT id, json FROM documents WHERE db = ? AND collection = ? ORDER BY id",
                   collection.db, collection.name);
    std::vector<Row> matches;
    // Skip and limit count matches, not rows. With skip 1 and limit 2, matches A, B, C and D give
    // B and C, and the loop ends before D is read. The limit is tested before the step, so a limit
    // of 0 reads no row.
    for (int64_t skipped = 0; std::ssize(matches) < page.limit && rows.Step();) {
        const Json stored = *Json::Parse(rows.Text(1));
        const JsonObject& document = std::get<JsonObject>(stored.Held());
        // The order of the && matters: `skipped` must grow for matching documents alone.
        if (Matches(document, filter) && skipped++ >= page.skip) matches.push_back({rows.Integer(0), document});
    }
    return matches;
}

void DocumentStore::Add(const Collection& collection, const JsonObject& document) {
    // SQLite gives a new row an id above the highest present, which is why ordering by id gives
    // the order of arrival.
    Statement(m_database.get(), "INSERT INTO documents (db, collection, json) VALUES (?, ?, ?)", collection.db,
              collection.name, Json(document).Dump())
        .Step();
}

}  // namespace cw
