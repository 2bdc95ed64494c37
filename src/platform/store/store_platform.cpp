/*
 * Queues requests for the user and answers them in a batch, at the beginning of a frame or when
 * RunCallbacks is called directly.
 */
#include "platform/store/store_platform.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <random>

#include "platform/scene/settings.h"

namespace cw {
namespace {

Result<uint64_t> KeptId(const Path& file) {
    uint64_t id = 0;
    if (const Result<Bytes> kept = ReadFile(file)) std::from_chars(AsText(*kept).begin(), AsText(*kept).end(), id);
    // Zero means no id, so a missing file and one without a number both lead to a new id, drawn
    // from 1 upwards.
    if (id != 0) return id;

    // Not the world's chance: two players who run with one seed must still be two players.
    std::random_device entropy;
    id = std::uniform_int_distribution<uint64_t>(1)(entropy);
    const Result<void> written = WriteFileAtomically(file, AsBytes(fmt::format("{}\n", id)));
    // An id that could not be kept would differ in the next run, so this counts as a failure.
    if (!written) return written.GetError();
    return id;
}

}  // namespace

void StorePlatform::RequestUser(const Tracked& asker, UserCallback done) {
    m_pending.emplace_back(asker, std::move(done));
}

void StorePlatform::RunCallbacks() {
    // The queue is emptied first, so a request made from a callback waits for the next call.
    for (const auto& [asker, done] : std::exchange(m_pending, {})) {
        if (asker) done(ReadUser());
    }
}

Result<StoreUser> StorePlatform::ReadUser() const {
    const passwd* login = getpwuid(getuid());
    if (m_userName.empty() && !login) return Failure("the login has no name");
    const Result<uint64_t> id = KeptId(World::Current().DataFolder() / "user_id.txt");
    if (!id) return id.GetError();
    return StoreUser{*id, m_userName.empty() ? login->pw_name : m_userName,
                     Service<Settings>().Get("DefaultPictureUrl")};
}

}  // namespace cw
