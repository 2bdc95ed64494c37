#include "online/cache/image_cache.h"

#include "artwork/storage/headset_storage.h"
#include "platform/core/folders.h"
#include "platform/formats/image.h"
#include "platform/scene/type_info.h"
#include "platform/web/web_request.h"
#include "player/shared/serialization.h"

namespace cw {
namespace {

/// The last segment of an address's path.
std::string FileNameOf(std::string_view url) {
    url = url.substr(0, std::min(url.find('?'), url.find('#')));
    const size_t slash = url.rfind('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

Result<Bytes> Encode(const Bytes& file, bool asJpg) {
    const Result<Image> image = DecodeImage(file);
    if (!image) return image.GetError();
    return asJpg ? EncodeJpg(*image) : EncodePng(*image);
}

}  // namespace

void ImageCache::Describe(TypeInfo<ImageCache>&) {}

void ImageCache::OnWake() {
    m_CacheFoler = CWVR_IO_Android::RootPath() / "cache";
    EnsureFolder(m_CacheFoler);
    m_CacheDataFile = m_CacheFoler / "cache.data";
    if (!Exists(m_CacheDataFile)) return;
    if (const Result<void> loaded = Load(); !loaded) return LogWarning("The image cache's index: {}", loaded.Message());
    ValidateFiles();
}

Result<void> ImageCache::Load() {
    const Result<Bytes> bytes = ReadFile(m_CacheDataFile);
    if (!bytes) return bytes.GetError();
    Result<std::map<std::string, std::string>> items =
        Helpers::DeserializeObject<std::map<std::string, std::string>>(*bytes);
    if (!items) return items.GetError();
    m_CachedItems = std::move(*items);
    return {};
}

Result<void> ImageCache::Save() const {
    return WriteFileAtomically(m_CacheDataFile, Helpers::SerializeObject(m_CachedItems));
}

void ImageCache::ValidateFiles() {
    std::erase_if(m_CachedItems, [](const auto& item) { return !Exists(item.second); });
    if (const Result<void> saved = Save(); !saved) LogWarning("The image cache's index: {}", saved.Message());
}

std::string ImageCache::GetImage(const std::string& url) const {
    const auto found = m_CachedItems.find(url);
    return found == m_CachedItems.end() ? std::string() : found->second;
}

Path ImageCache::LocalPathOf(const std::string& url) {
    std::string name = FileNameOf(url);
    if (!IsPlainFileName(name)) name = "image";
    if (!name.ends_with(".jpg")) name += name.ends_with(".png") ? "" : ".png";
    return m_CacheFoler / fmt::format("{:016x}_{}", std::hash<std::string>()(url), name);
}

Task<std::string> ImageCache::Get(std::string url) {
    if (!IsImageCached(url)) co_await DownloadImage(url);
    co_return GetImage(url);
}

Task<bool> ImageCache::DownloadImage(std::string url) {
    WebResponse answer = co_await WebRequest::Get(url);
    if (!answer) {
        LogInfo("{}", answer.error);
        co_return false;
    }
    const Path file = LocalPathOf(url);
    const Result<Bytes> encoded = co_await StartJob(Encode, std::move(answer.body), file.extension() == ".jpg");
    Result<void> kept = encoded ? co_await StartJob(WriteFileAtomically, file, *encoded) : encoded.GetError();
    if (kept) {
        m_CachedItems[url] = file.string();
        kept = Save();
    }
    if (!kept) LogWarning("Not caching {}: {}", url, kept.Message());
    co_return static_cast<bool>(kept);
}

REGISTER_COMPONENT(ImageCache);

}  // namespace cw
