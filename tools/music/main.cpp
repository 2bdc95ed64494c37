// Turns assets/music into what the companion server offers the boombox: each album's tracks as Ogg files with its
// cover and its document, and each station's sound as one MP3 that the server plays round and round.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include "../sounds/recipe.h"
#include "platform/core/asset_files.h"
#include "platform/core/files.h"
#include "platform/formats/image.h"
#include "platform/formats/json.h"

namespace cw {
namespace {

constexpr int CoverSize = 512;

/// Writes a mono sound as a file of the given container, through the named encoder.
void Encode(const Wave& wave, const Path& file, const char* container, const char* encoderName) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (!encoder) throw std::runtime_error(fmt::format("there is no {} encoder", encoderName));
    std::filesystem::create_directories(file.parent_path());
    // The sound grows under this name and gets its real one only at the end, so a run that breaks
    // off leaves no half-written file under the final name.
    const Path partial = file.string() + ".partial";

    AVFormatContext* output = nullptr;
    // The container is named outright because the ".partial" ending tells the library nothing
    // about the format.
    avformat_alloc_output_context2(&output, nullptr, container, partial.c_str());
    AVStream* stream = avformat_new_stream(output, nullptr);
    AVCodecContext* context = avcodec_alloc_context3(encoder);
    context->sample_rate = wave.sampleRate;
    context->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    context->sample_fmt = encoder->sample_fmts[0];
    context->bit_rate = 96000;
    // Has to be set before the encoder opens. It then puts its setup data beside the stream
    // instead of into the packets, and the parameters copied below carry that data to the file's
    // header.
    if (output->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(context, encoder, nullptr) < 0) throw std::runtime_error("the encoder would not start");
    avcodec_parameters_from_context(stream->codecpar, context);
    stream->time_base = {1, wave.sampleRate};
    if (avio_open(&output->pb, partial.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(output, nullptr) < 0) {
        throw std::runtime_error("cannot write " + file.string());
    }

    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // A frame may yield no packet or several, so this takes packets until the encoder has no more
    // to give. Writing the header may have changed the stream's time base, hence the rescaling.
    const auto drain = [&] {
        while (avcodec_receive_packet(context, packet) == 0) {
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(output, packet);
        }
    };
    // A frame size of 0 means that the encoder sets none, and 1152 serves as the block length. At
    // that length 3000 samples go in as 1152, 1152 and 696.
    const int perFrame = context->frame_size > 0 ? context->frame_size : 1152;
    for (size_t start = 0; start < wave.samples.size(); start += perFrame) {
        const int count = static_cast<int>(std::min<size_t>(perFrame, wave.samples.size() - start));
        frame->nb_samples = count;
        frame->format = context->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        frame->sample_rate = wave.sampleRate;
        // Allocates from the sample count, format and layout set above. They are set anew on each
        // pass because av_frame_unref clears them.
        av_frame_get_buffer(frame, 0);
        for (int i = 0; i < count; ++i) {
            const float value = static_cast<float>(wave.samples[start + i]) / 32768.0f;
            if (context->sample_fmt == AV_SAMPLE_FMT_FLTP || context->sample_fmt == AV_SAMPLE_FMT_FLT) {
                reinterpret_cast<float*>(frame->data[0])[i] = value;
            } else {
                reinterpret_cast<int16_t*>(frame->data[0])[i] = wave.samples[start + i];
            }
        }
        // Time is counted in samples: with 1152 per frame, the third frame starts at 2304.
        frame->pts = static_cast<int64_t>(start);
        avcodec_send_frame(context, frame);
        av_frame_unref(frame);
        drain();
    }
    // A null frame tells the encoder that the sound is over. Without it and the drain that
    // follows, samples still held back would be missing from the end.
    avcodec_send_frame(context, nullptr);
    drain();
    av_write_trailer(output);
    avio_closep(&output->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    avformat_free_context(output);
    // Comes after the file is closed, when everything buffered has been written out.
    std::filesystem::rename(partial, file);
}

/// Two colours blended down the cover, with a stripe across and a spray-can drip on it.
Image Cover(const DataNode& cover) {
    const Color top = cover["top"].As<Color>(), bottom = cover["bottom"].As<Color>(),
                stripe = cover["stripe"].As<Color>();
    Image image(CoverSize, CoverSize);
    for (int y = 0; y < CoverSize; ++y) {
        // Runs from 0 in row 0, which gets the bottom colour, to just under 1; row 256 is at 0.5,
        // an even blend of both.
        const float v = static_cast<float>(y) / CoverSize;
        for (int x = 0; x < CoverSize; ++x) {
            const float u = static_cast<float>(x) / CoverSize;
            Color color = Lerp(bottom, top, v);
            // A wave whose middle swings between 0.32 and 0.52 of the height. It is 0.07 thick,
            // about 36 of 512 texels.
            if (std::abs(v - 0.42f - 0.1f * std::sin(u * 7)) < 0.035f) color = stripe;
            // A column about 20 texels wide around u = 0.7. Its edge at the low end of v follows a
            // sine and so is uneven, while the other is cut straight at 0.45.
            if (std::abs(u - 0.7f) < 0.02f && v < 0.45f && v > 0.1f + 0.05f * std::sin(u * 40)) color = stripe;
            const Vec2 disc = Vec2(u, v) - Vec2(0.3f, 0.7f);
            if (glm::length(disc) < 0.14f) color = Lerp(color, Color::White, 0.85f);
            image.Set(x, y, color);
        }
    }
    return image;
}

// Only spaces change: "Night Train" as the third track ends up in "03+-+Night+Train.ogg".
std::string PathName(const std::string& title) {
    std::string name = title;
    std::ranges::replace(name, ' ', '+');
    return name;
}

}  // namespace
}  // namespace cw

int main(int argc, char** argv) try {
    using namespace cw;
    if (argc != 3) throw std::runtime_error("usage: generate-music ASSETS_FOLDER OUTPUT_FOLDER");
    const AssetFiles assets({argv[1]});
    const Path seed = Path(argv[2]) / "server_seed";
    std::map<std::string, DataNode> recipes;
    std::vector<DataNode> books;
    for (const std::string& book : assets.List("sounds", ".yaml"))
        books.push_back(*assets.ReadData("sounds/" + book + ".yaml"));
    for (const DataNode& book : books) {
        // emplace keeps the first entry, so when two books use the same key, the book listed
        // earlier wins.
        for (const DataNode& recipe : book.Entries()) recipes.emplace(recipe.Key(), recipe);
    }
    const auto recipe = [&](const DataNode& name) -> const DataNode& {
        const auto found = recipes.find(name.Text());
        // Fail must not return, since there is no entry to hand back after it.
        if (found == recipes.end()) name.Fail("there is no such sound");
        return found->second;
    };

    JsonArray albums;
    for (const std::string& name : assets.List("music", ".yaml")) {
        // This file lies among the albums but has another shape, and is read on its own further
        // down.
        if (name == "stations") continue;
        const DataNode album = *assets.ReadData("music/" + name + ".yaml");
        const std::string folder = album["folder"].Text();
        const Path objects = seed / "objects" / "music" / folder;
        JsonArray tracks;
        int number = 0;
        for (const DataNode& track : album["tracks"].Items()) {
            const std::string title = track["name"].Text();
            const std::string file = fmt::format("{:02}+-+{}.ogg", ++number, PathName(title));
            Encode(Synthesise(recipe(track["sound"])), objects / file, "ogg", "libvorbis");
            // The url is relative to the "music" objects folder, so it repeats the album's folder
            // but not the path above it.
            tracks.push_back(JsonObject{{"name", title}, {"url", folder + "/" + file}});
        }
        WriteFileAtomically(objects / "cover.jpg", *EncodeJpg(Cover(album["cover"]), 90)).OrThrow();
        albums.push_back(JsonObject{{"album", album["album"].Text()},
                                    {"artist", album["artist"].Text()},
                                    {"front", folder + "/cover.jpg"},
                                    {"tracks", std::move(tracks)}});
    }
    const Json documents = JsonObject{{"db", "chromwall"}, {"collection", "music"}, {"documents", std::move(albums)}};
    // Written once all albums are done, so a failed track or cover stops the run before the list
    // that names it is written.
    WriteFileAtomically(seed / "documents" / "music.json", AsBytes(documents.Dump())).OrThrow();

    const DataNode stations = *assets.ReadData("music/stations.yaml");
    for (const DataNode& station : stations.Items()) {
        Wave all;
        for (const DataNode& sound : station["sounds"].Items()) {
            const Wave part = Synthesise(recipe(sound));
            // Parts are joined without resampling and the last one's rate holds for the whole, so
            // a station's sounds need to share one rate.
            all.sampleRate = part.sampleRate;
            all.samples.insert(all.samples.end(), part.samples.begin(), part.samples.end());
        }
        const std::string name = station["name"].Text();
        Encode(all, seed / "stations" / (name + ".mp3"), "mp3", "libmp3lame");
        const Json about = JsonObject{{"Title", station["Title"].Text()}, {"Genre", station["Genre"].Text()}};
        // Shares its base name with the MP3 beside it, which ties the two together.
        WriteFileAtomically(seed / "stations" / (name + ".json"), AsBytes(about.Dump())).OrThrow();
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
