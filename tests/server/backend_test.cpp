/*
 * Runs the document and object store against a live server, through the backend client and through
 * raw HTTP requests. The fixture's Await steps the world until a request is done, and Ask reads
 * collection "c" of database "d" back as JSON text, so that a test compares what is stored and not
 * only what the client reported. Most tests write first, then read back, and the refusal tests
 * also check that earlier contents are still in place.
 */
#include "online/backend/backend_client.h"
#include "platform/formats/image.h"
#include "platform/scene/settings.h"
#include "platform/web/web_request.h"
#include "support/test_server.h"

namespace cw {
namespace {

using Client = ChromwallMongoDB;

class Backend : public testing::Test {
protected:
    WebResponse Await(WebRequest request) {
        EXPECT_TRUE(world.StepUntil([&] { return request.IsDone(); }));
        return request.await_resume();
    }

    std::string Url(const std::string& path) const { return "http://" + Service<Settings>().Get("Server") + path; }
    // The text in `rest` is spliced in before the closing brace, so it must be empty or start with
    // a comma: `,"skip":1` sends {"db":"d","collection":"c","skip":1}.
    std::string Ask(const std::string& rest) {
        return std::string(
            Await(WebRequest::PostJson(Url("/api/get"), R"({"db":"d","collection":"c")" + rest + "}")).Text());
    }

    TestWorld world;
    TestServer server;
};

TEST_F(Backend, KeepsFiltersPagesReplacesAndDeletesDocuments) {
    // Gives n = 1 to 4, with odd true for 1 and 3; those two go in the delete below.
    for (int n = 1; n <= 4; ++n) ASSERT_TRUE(world.Await(Client::SetAsync("d", "c", {{"n", n}, {"odd", n % 2 == 1}})));
    ASSERT_TRUE(
        world.Await(Client::ReplaceAsync("d", "c", {{"n", 2}}, {{"n", 2}, {"name", "'; DROP TABLE documents"}})));
    // No document has n = 5 yet, so this replace has to add one.
    ASSERT_TRUE(world.Await(Client::ReplaceAsync("d", "c", {{"n", 5}}, {{"n", 5}})));
    ASSERT_TRUE(world.Await(Client::DeleteAsync("d", "c", {{"odd", true}})));

    // The replaced document has lost its "odd" field, since a replace swaps the whole document,
    // but it has kept its place ahead of n = 4.
    EXPECT_EQ(Ask(""), R"([{"n":2,"name":"'; DROP TABLE documents"},{"n":4,"odd":false},{"n":5}])");
    // Backwards the documents run 5, 4, 2; skipping one and taking one leaves n = 4.
    EXPECT_EQ(Ask(R"(,"skip":1,"limit":1,"order":-1)"), R"([{"n":4,"odd":false}])");
    EXPECT_EQ(world.Await(Client::GetAsync("d", "c", {{"n", 5}})), (Documents{{{"n", 5}}}));
    // An unknown collection gives an empty list, while a server that does not answer gives nullopt
    // below. Callers can tell the two apart.
    EXPECT_EQ(world.Await(Client::GetAsync("d", "other")), Documents());
    server.Stop();
    EXPECT_EQ(world.Await(Client::GetAsync("d", "c")), std::nullopt);
    EXPECT_FALSE(world.Await(Client::SetAsync("d", "c", {})));
}

TEST_F(Backend, RefusesMalformedCommandsAndChangesNothing) {
    ASSERT_TRUE(world.Await(Client::SetAsync("d", "c", {{"n", 1}})));
    // Each body breaks something else: no JSON at all, data that is a list, a string of 1 MiB
    // inside the data, brackets nested 100000 deep, a delete without a filter, a replace without a
    // collection, a negative skip and an upload that is no form.
    const std::pair<std::string, std::string> cases[] = {
        {"set", "not json"},
        {"set", R"({"db":"d","collection":"c","data":[]})"},
        {"set", R"({"db":"d","collection":"c","data":{"big":")" + std::string(1 << 20, 'x') + "\"}}"},
        {"set", std::string(100000, '[')},
        {"delete", R"({"db":"d","collection":"c"})"},
        {"replace", R"({"db":"d","filter":{},"data":{}})"},
        {"get", R"({"db":"d","collection":"c","skip":-1})"},
        {"upload", "{}"},
    };
    for (const auto& [command, body] : cases) {
        // Dividing by 100 accepts any status from 400 to 499; the body is cut to 60 characters so
        // that a failure does not print a megabyte.
        EXPECT_EQ(Await(WebRequest::PostJson(Url("/api/" + command), body)).status / 100, 4) << body.substr(0, 60);
    }
    EXPECT_EQ(Ask(""), R"([{"n":1}])");
}

TEST_F(Backend, KeepsEveryNumberAsItWasSentOrRefusesIt) {
    // The whole numbers kept end exactly at the limits of a signed 64-bit integer; one step past
    // either end is refused, not rounded. Longer digits pass as a string, and a number too large
    // is also found inside a list.
    const std::pair<std::string_view, bool> cases[] = {{"9223372036854775807", true},
                                                       {"-9223372036854775808", true},
                                                       {"2.5", true},
                                                       {R"("99999999999999999999")", true},
                                                       {"9223372036854775808", false},
                                                       {"18446744073709551616", false},
                                                       {"-9223372036854775809", false},
                                                       {"[1,123456789012345678901234567890]", false}};
    for (const auto& [number, kept] : cases) {
        // Doubled braces stand for single ones in a format string, so 2.5 becomes {"n":2.5}.
        const std::string data = fmt::format(R"({{"n":{}}})", number);
        const std::string body = R"({"db":"d","collection":"c","data":)" + data + "}";
        EXPECT_EQ(Await(WebRequest::PostJson(Url("/api/set"), body)).status, kept ? 200 : 400) << number;
        if (kept) {
            // Reading backwards with a limit of one gives the document just stored, whatever
            // earlier cases left.
            EXPECT_EQ(Ask(R"(,"order":-1,"limit":1)"), "[" + data + "]");
        }
    }
}

TEST_F(Backend, StoresObjectsOnlyInsideItsStore) {
    const TempFolder local;
    // The length is given because the bytes hold a zero in the middle, where a plain C string
    // would end.
    ASSERT_TRUE(WriteFileAtomically(local / "piece", AsBytes(std::string_view("pa\0int", 6))));
    ASSERT_TRUE(world.Await(Client::Upload(local / "piece", "Zoë #1/Paint.png", "art")));
    EXPECT_EQ(Await(WebRequest::Get(Url("/art/" + EscapeUrlPath("Zoë #1/Paint.png")))).body,
              *ReadFile(local / "piece"));
    EXPECT_TRUE(Await(WebRequest::Get(Url("/art/nothing"))).IsAbsent());

    // The server's own files, which every game reads, and the names of its drafts are not a client's to write.
    const std::pair<std::string, std::string> escapes[] = {{"art", "../../x"},     {"..", "x"},
                                                           {"art", "/tmp/x"},      {"art", "a/"},
                                                           {"art", "Zoë #1"},      {"art", "Zoë #1/Paint.png/x"},
                                                           {"site", "probe.txt"},  {"site", "partner_event.txt"},
                                                           {"art", "a/.draft-1-1"}};
    // The upload above has made "Zoë #1" a folder and "Zoë #1/Paint.png" a file, so a name that
    // would turn either into the other must be refused as well.
    for (const auto& [bucket, name] : escapes) {
        EXPECT_FALSE(world.Await(Client::Upload(local / "piece", name, bucket)));
        EXPECT_THAT(world.TakeErrors(), testing::StartsWith(" Error: HTTP 4")) << name;
    }
    EXPECT_NE(Await(WebRequest::Get(Service<Settings>().Get("ProbeUrl"))).body, *ReadFile(local / "piece"));
    // The slashes are sent as %2F, so the path only climbs out of the bucket once it is decoded.
    EXPECT_EQ(Await(WebRequest::Get(Url("/art/..%2F..%2Fdocuments.sqlite"))).status, 400);
    EXPECT_FALSE(Await(WebRequest::Get("file://" + (local / "piece").string())));
}

TEST_F(Backend, AnAcknowledgedWriteSurvivesAKill) {
    const TempFolder folder;
    // A separate process is needed here, since a kill must end the server without any of its own
    // clean-up.
    ServerProcess first(folder.Get());
    Service<Settings>().Set("Server", first.Address());
    ASSERT_TRUE(world.Await(Client::SetAsync("d", "c", {{"n", 1}})));
    // The second server has a data folder of its own, so what it fails on is the port that the
    // first one holds.
    EXPECT_FALSE(CompanionServer::Start({.dataFolder = folder / "second", .port = first.Port()}));
    first.Kill();

    // Takes the same folder, to find the write again, and the same port, because the Server
    // setting still holds the first address.
    const ServerProcess again(folder.Get(), first.Port());
    EXPECT_EQ(Ask(""), R"([{"n":1}])");
}

TEST_F(Backend, ANewStoreHasItsStencilsAndPagesReady) {
    const std::optional<Documents> stencils = world.Await(Client::GetAsync("chromwall", "stencils"));
    ASSERT_TRUE(stencils);
    EXPECT_EQ(stencils->size(), 12u);
    std::set<std::string> categories;
    for (const Document& stencil : *stencils) {
        categories.insert(stencil.Text("category"));
        const std::string name = stencil.Text("category") + "/" + stencil.Text("filename");
        // Cuts the last four characters, so a name must end in a dot and three letters: "a/b.png"
        // gives "a/b_thumbnail.jpg".
        const std::string thumbnail = name.substr(0, name.size() - 4) + "_thumbnail.jpg";
        for (const std::string& object : {name, thumbnail}) {
            EXPECT_TRUE(DecodeImage(Await(WebRequest::Get(Url("/stencils/" + object))).body)) << object;
        }
    }
    const std::optional<Documents> named = world.Await(Client::GetAsync("chromwall", "stencil-categories"));
    ASSERT_TRUE(named);
    // The set holds each category once, so equal sizes mean there are as many category documents
    // as categories in use.
    EXPECT_EQ(named->size(), categories.size());

    EXPECT_TRUE(Await(WebRequest::Get(Service<Settings>().Get("ProbeUrl"))));
    EXPECT_TRUE(DecodeImage(Await(WebRequest::Get(Service<Settings>().Get("DefaultPictureUrl"))).body));
    EXPECT_THAT(std::string(Await(WebRequest::Get(Service<Settings>().Get("PartnerEventUrl"))).Text()),
                testing::HasSubstr(":chromwall:"));
}

TEST(BackendAnswers, AreReadAsFarAsTheyMakeSense) {
    // A null in the list is passed over, but a number ends the reading: in the second case {"b":2}
    // after the 5 is lost and the count is 1. Text that is not a list counts as none.
    const std::pair<std::string_view, size_t> cases[] = {
        {R"([{"a":1},null,{"b":2}])", 2}, {R"([{"a":1},5,{"b":2}])", 1}, {R"({"a":1})", 0}, {"<html>", 0}, {"", 0}};
    for (const auto& [text, count] : cases) EXPECT_EQ(Client::StringToListDict(text, "").size(), count) << text;
}

}  // namespace
}  // namespace cw
