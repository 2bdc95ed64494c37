/*
 * Packs a set of named files into one run of bytes and takes it apart again. The layout is the
 * magic text, the number of files, then a name block and a content block for each file. A block is
 * its length followed by its bytes. The `Take` functions move the view they are given past what
 * they read, so they must be called in the order of the layout.
 */
#include "platform/formats/bundle.h"

namespace cw {
namespace {

constexpr std::string_view Magic = "CWBUNDLE";
constexpr size_t NumberBytes = 4;

void AppendNumber(Bytes& out, size_t number) {
    // Lowest byte first, whatever the machine: 258 becomes 2, 1, 0, 0.
    for (size_t i = 0; i < NumberBytes; ++i) out.push_back(static_cast<std::byte>(number >> 8 * i));
}

void AppendBlock(Bytes& out, ByteView block) {
    AppendNumber(out, block.size());
    out.insert(out.end(), block.begin(), block.end());
}

std::optional<size_t> TakeNumber(ByteView& in) {
    if (in.size() < NumberBytes) return std::nullopt;
    size_t number = 0;
    for (size_t i = 0; i < NumberBytes; ++i) number |= std::to_integer<size_t>(in[i]) << 8 * i;
    in = in.subspan(NumberBytes);
    return number;
}

std::optional<ByteView> TakeBlock(ByteView& in) {
    const std::optional<size_t> size = TakeNumber(in);
    // The length comes from the data, so it is compared with what is left before anything is cut
    // off.
    if (!size || *size > in.size()) return std::nullopt;
    // `in` moves on past the block, while the old view still supplies the block's bytes. Nothing
    // is copied, so the result lives only as long as the data beneath it.
    return std::exchange(in, in.subspan(*size)).first(*size);
}

}  // namespace

Bytes PackBundle(const FileSet& files) {
    Bytes out(AsBytes(Magic).begin(), AsBytes(Magic).end());
    AppendNumber(out, files.size());
    for (const auto& [name, content] : files) {
        AppendBlock(out, AsBytes(name));
        AppendBlock(out, content);
    }
    return out;
}

Result<FileSet> UnpackBundle(ByteView bytes) {
    if (!AsText(bytes).starts_with(Magic)) return Failure("it is not a bundle");
    bytes = bytes.subspan(Magic.size());
    const std::optional<size_t> count = TakeNumber(bytes);
    if (!count) return Failure("it is cut short");

    FileSet files;
    // Nothing is reserved for `count`; one that is too large fails at the first missing block.
    for (size_t i = 0; i < *count; ++i) {
        const std::optional<ByteView> name = TakeBlock(bytes);
        const std::optional<ByteView> content = TakeBlock(bytes);
        if (!name || !content) return Failure("it is cut short");
        // If a name occurs twice, the later content replaces the earlier.
        files[std::string(AsText(*name))].assign(content->begin(), content->end());
    }
    return files;
}

Result<FileSet> ReadBundle(const AssetFiles& assets, const std::string& name) {
    // Checked first, because the name becomes part of a path.
    if (!IsPlainFileName(name)) return Failure("that is not a file name");
    const Result<Bytes> bytes = assets.Read(fmt::format("{}/{}", BundleFolder, name));
    if (!bytes) return bytes.GetError();
    return UnpackBundle(*bytes);
}

std::optional<std::string> FirstSceneIn(const FileSet& files) {
    for (const auto& [name, content] : files) {
        const Path path = name;
        // Only files directly in the folder count: `scenes/intro.yaml` gives `intro`, while
        // `scenes/old/intro.yaml` is passed over.
        if (path.parent_path() == "scenes" && path.extension() == ".yaml") return path.stem();
    }
    return std::nullopt;
}

}  // namespace cw
