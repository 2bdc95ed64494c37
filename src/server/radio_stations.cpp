/*
 * Goes through the station files once at startup and registers two routes for each usable one, the
 * endless sound and a playlist that points to it. It then writes the playlist's address into the
 * documents, where the game can find it.
 */
#include "server/radio_stations.h"

#include <httplib.h>

#include "platform/formats/json.h"

namespace cw {
namespace {

constexpr size_t ChunkBytes = 16 << 10;

}  // namespace

void AddStations(httplib::Server& server, DocumentStore& documents, const AssetFiles& assets, const std::string& host,
                 int port) {
    // A server that listens everywhere is still reached here by the game on the same machine.
    const std::string reachable = host == "0.0.0.0" ? "127.0.0.1" : host;
    const DocumentStore::Collection stations{"chromwall", "radiostreams"};
    for (const std::string& name : assets.List("server_seed/stations", ".json")) {
        const Result<Bytes> sound = assets.Read("server_seed/stations/" + name + ".mp3");
        const Result<Json> about = Json::Parse(*assets.ReadText("server_seed/stations/" + name + ".json"));
        // A station lacking its sound or a valid description is left out. An empty sound must be
        // too, because the offset below is divided by its size.
        if (!sound || sound->empty() || !about || !about->As<JsonObject>()) continue;
        // Shared by the handler and every running stream, which all outlive this function.
        const auto broadcast = std::make_shared<const Bytes>(*sound);

        server.Get("/radio/" + name, [broadcast](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("audio/mpeg", [broadcast](size_t offset, httplib::DataSink& sink) {
                // The offset grows without end and wraps round the sound. With 40000 bytes, offset
                // 0 sends 16384, offset 16384 as many, offset 32768 the last 7232, and offset
                // 40000 starts again at the first byte.
                const size_t from = offset % broadcast->size();
                const size_t count = std::min(ChunkBytes, broadcast->size() - from);
                return sink.write(reinterpret_cast<const char*>(broadcast->data() + from), count);
            });
        });
        const std::string stream = fmt::format("http://{}:{}/radio/{}", reachable, port, name);
        const JsonObject& fields = *about->As<JsonObject>();
        const std::string title = fields.Text("Title");
        server.Get("/radio/" + name + ".m3u", [stream, title](const httplib::Request&, httplib::Response& response) {
            response.set_content(fmt::format("#EXTM3U\n#EXTINF:-1,{}\n{}\n", title, stream), "audio/x-mpegurl");
        });
        // The filter is the title alone, so an entry is matched even if it holds the address of an
        // earlier start.
        documents.Replace(stations, JsonObject{{"Title", title}},
                          JsonObject{{"Title", title}, {"Genre", fields.Text("Genre")}, {"Url", stream + ".m3u"}});
    }
}

}  // namespace cw
