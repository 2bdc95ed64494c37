#pragma once

#include "platform/core/asset_files.h"
#include "server/document_store.h"

namespace httplib {
class Server;
}

namespace cw {

/// Plays each station of "server_seed/stations" round and round at "/radio/NAME", offers a playlist of it at
/// "/radio/NAME.m3u", and lists it among the backend's "radiostreams" under its title, with this server's address.
void AddStations(httplib::Server& server, DocumentStore& documents, const AssetFiles& assets, const std::string& host,
                 int port);

}  // namespace cw
