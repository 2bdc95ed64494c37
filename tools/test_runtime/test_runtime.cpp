// A headset runtime for tests. It shows nothing, but keeps what the game draws, and plays a script of what the player
// does, named by CHROMWALL_TEST_RUNTIME_SCRIPT. Its files are written in the working folder. A line of the script:
//
//   frames N                          lets N frames pass
//   until FILE                        waits for FILE to appear
//   head X,Y,Z [yaw DEGREES]          in the runtime's axes: y up, the player facing -z at yaw 0
//   hand left|right X,Y,Z aim X,Y,Z   the controller at the first point, pointing at the second
//   hold left|right ACTION [VALUE]    an action by the name that the game gave it; VALUE is 1 if left out
//   release left|right ACTION
//   connected left|right true|false
//   focus true|false
//   visible true|false                the headset taken off and put on again
//   tracking true|false
//   capture NAME                      this frame's eyes, as NAME-left.png and NAME-right.png
//   exit                              asks the game to close
//   lose                              the runtime goes away
//
// Haptics are written to haptics.txt as they come, a line each: "HAND AMPLITUDE HERTZ", "HAND stop", or "# NAME" for a
// capture; foveation
// levels to foveation.txt, "LEVEL VERTICAL_OFFSET" as they are applied to a swapchain.

#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>
#include <openxr/openxr.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL_ES
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr_platform.h>
#include <openxr/openxr_reflection.h>
#include <spng.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The loader's side of the handshake, as its interface lays it down.
enum LoaderStructure { LoaderInfo = 1, RuntimeRequest = 3 };
// The loader fills this in from its own build, so the fields must keep this order and these types.
// The negotiation reads the structure type and the range of interface versions.
struct NegotiateLoaderInfo {
    int structType;
    uint32_t structVersion;
    size_t structSize;
    uint32_t minInterfaceVersion, maxInterfaceVersion;
    XrVersion minApiVersion, maxApiVersion;
};
// The loader sets the first three fields; the runtime answers in the last three.
struct NegotiateRuntimeRequest {
    int structType;
    uint32_t structVersion;
    size_t structSize;
    uint32_t runtimeInterfaceVersion;
    XrVersion runtimeApiVersion;
    PFN_xrGetInstanceProcAddr getInstanceProcAddr;
};

// Integer division drops the remainder and gives 13,888,888 ns. The runtime's clock moves by this
// much per frame, however long the frame really takes.
constexpr XrDuration FrameNanoseconds = 1'000'000'000 / 72;
// CreateSwapchain accepts no other size, and WriteEye relies on that when it reads a whole texture
// back.
constexpr glm::ivec2 EyeSize{400, 360};
constexpr float HalfEyeDistance = 0.032f;
/// Each eye sees further to its own side than across the nose.
constexpr XrFovf LeftEyeField{-0.95f, 0.75f, 0.80f, -0.90f};
// The left eye's field mirrored. The angles are in radians, in the order left, right, up, down.
constexpr XrFovf RightEyeField{-0.75f, 0.95f, 0.80f, -0.90f};

const char* const Extensions[] = {
    "XR_KHR_opengl_enable", "XR_KHR_opengl_es_enable",       "XR_MNDX_egl_enable",
    "XR_FB_foveation",      "XR_FB_foveation_configuration", "XR_FB_swapchain_update_state"};

// A place and a turn that map local coordinates into a parent space: first the turn, then the
// shift.
struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};

    // Takes a pose given within this one out to this one's parent. With the head at (0, 1.65, 0)
    // and a yaw of 90, an eye at (0.032, 0, 0) comes to (0, 1.65, -0.032).
    Pose operator*(const Pose& local) const {
        return {position + rotation * local.position, rotation * local.rotation};
    }
    Pose Inverse() const {
        const glm::quat inverse = glm::inverse(rotation);
        // The shift is turned back as well, so that a pose times its inverse leaves a point where
        // it was.
        return {inverse * -position, inverse};
    }
};

Pose FromRuntime(const XrPosef& pose) {
    // glm's constructor takes w first while OpenXR stores it last, so the parts are reordered by
    // name here and again in ToRuntime.
    return {{pose.position.x, pose.position.y, pose.position.z},
            {pose.orientation.w, pose.orientation.x, pose.orientation.y, pose.orientation.z}};
}

XrPosef ToRuntime(const Pose& pose) {
    return {{pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w},
            {pose.position.x, pose.position.y, pose.position.z}};
}

// A hand of 0 or 1 takes precedence over the reference type; see WorldOf.
struct Space {
    XrReferenceSpaceType reference = XR_REFERENCE_SPACE_TYPE_STAGE;
    int hand = -1;  ///< For a controller's space.
    Pose offset;
};

struct Action {
    // The key by which the script's hold and release reach this action.
    std::string name;
    XrActionType type;
};

struct FoveationProfile {
    XrFoveationLevelFB level;
    float verticalOffset;
};

// Images go round in a ring. `acquired` is the one the game is drawing to, or -1; `released` is
// the last one it finished, or -1 before the first, and is what a capture reads.
struct Swapchain {
    bool foveated = false;
    std::vector<GLuint> textures;
    uint32_t next = 0;
    int acquired = -1;
    int released = -1;
};

struct Hand {
    Pose pose{{0.2f, 1.2f, -0.3f}};
    bool connected = true;
    // Values by action name. An action that is not in the map reads as 0.
    std::map<std::string, float> held;
};

// All the state that the entry points share. The script changes the wished-for side of it (head,
// hands, focus), while `state` and the `synced` members hold what the game has been told so far.
struct Runtime {
    // An XrPath is an index into this list. The empty first entry takes index 0, which is
    // XR_NULL_PATH, so real paths start at 1.
    std::vector<std::string> paths{""};
    std::deque<XrSessionState> events;
    // The state that the game last polled, not the last one queued.
    XrSessionState state = XR_SESSION_STATE_UNKNOWN;
    bool sessionMade = false, running = false, frameWaited = false, frameBegun = false;
    // `lossPending` is set by the script; `lost` follows once PollEvent has told the game.
    bool wantsFocus = true, tracked = true, lost = false, lossPending = false;
    bool exitRequested = false;
    Pose head{{0, 1.65f, 0}};
    std::array<Hand, 2> hands{Hand{.pose = {{-0.2f, 1.2f, -0.3f}}}, Hand{.pose = {{0.2f, 1.2f, -0.3f}}}};
    // Copies taken by SyncActions, so that action values hold still between two syncs whatever the
    // script does.
    std::array<std::map<std::string, float>, 2> synced;
    std::array<bool, 2> syncedConnected{true, true};
    XrTime time = 1'000'000'000;
    std::vector<std::string> script;
    size_t line = 0;
    int framesToWait = 0;
    std::string fileToWaitFor;
    std::string capture;
    std::ofstream haptics;
    std::ofstream foveation;
};

// Built on first use. The instance and session handles both point at this one object, which is why
// destroying them frees nothing.
Runtime& The() {
    static Runtime runtime;
    return runtime;
}

template <class Handle, class T>
Handle HandleOf(T* object) {
    // Handles are plain pointers to the runtime's own objects.
    return reinterpret_cast<Handle>(object);
}

template <class T, class Handle>
T& ObjectOf(Handle handle) {
    // Nothing checks the handle, so T must be the type that the handle was made from.
    return *reinterpret_cast<T*>(handle);
}

// The two-call pattern of OpenXR's lists: a capacity of 0 asks for the count alone, and a second
// call brings the room. The count is set even when the room is too small, so the caller can tell
// how much is needed.
template <class T>
XrResult Fill(uint32_t capacity, uint32_t* count, T* items, const std::vector<T>& values) {
    *count = static_cast<uint32_t>(values.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < values.size()) return XR_ERROR_SIZE_INSUFFICIENT;
    std::copy(values.begin(), values.end(), items);
    return XR_SUCCESS;
}

// Gives 0 for left and 1 for right, the index used in `hands` and `synced`. The null path, unknown
// paths and paths to anything else give -1.
int HandOf(XrPath path) {
    if (path == XR_NULL_PATH || path >= The().paths.size()) return -1;
    const std::string& name = The().paths[path];
    return name == "/user/hand/left" ? 0 : name == "/user/hand/right" ? 1 : -1;
}

int HandNamed(const std::string& name) {
    // Whatever is not "left" counts as right.
    return name == "left" ? 0 : 1;
}

glm::vec3 ReadPoint(std::istream& words) {
    glm::vec3 point;
    char comma;
    // The separators are read into a throwaway character, so a point is written as 0,1.65,0.
    words >> point.x >> comma >> point.y >> comma >> point.z;
    return point;
}

// Only queues the state. It takes effect in PollEvent, so the checks elsewhere follow what the
// game has seen.
void Change(XrSessionState state) {
    The().events.push_back(state);
}

void RequestExit() {
    Runtime& runtime = The();
    // A second request would queue the closing states twice, and without a running session there
    // is nothing to stop.
    if (runtime.exitRequested || !runtime.running) return;
    runtime.exitRequested = true;
    // Sessions step down in order, so a focused one becomes visible before it is hidden and
    // stopped.
    if (runtime.state == XR_SESSION_STATE_FOCUSED) Change(XR_SESSION_STATE_VISIBLE);
    Change(XR_SESSION_STATE_SYNCHRONIZED);
    Change(XR_SESSION_STATE_STOPPING);
}

// Needs the GL context that owns the texture to be current. The texture is read through a
// temporary framebuffer, since OpenGL ES has no call to fetch a texture's contents directly.
bool WriteEye(const std::string& file, GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> texels(EyeSize.x * EyeSize.y * 4), rows(texels.size());
    glReadPixels(0, 0, EyeSize.x, EyeSize.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    // A picture's first row is its top.
    const size_t stride = EyeSize.x * 4;
    for (int row = 0; row < EyeSize.y; ++row) {
        // OpenGL's first row is the bottom one, so row 0 is copied from row 359.
        std::memcpy(&rows[row * stride], &texels[(EyeSize.y - 1 - row) * stride], stride);
    }

    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    // Encodes into memory, so the file is opened only after the encoding has succeeded.
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = EyeSize.x;
    header.height = EyeSize.y;
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context, &header);
    int error = spng_encode_image(context, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    void* png = error ? nullptr : spng_get_png_buffer(context, &size, &error);
    // The buffer handed out by spng_get_png_buffer belongs to the caller. It outlives the context
    // and is freed below.
    spng_ctx_free(context);
    if (!png) return false;
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(file, std::ios::binary).write(static_cast<const char*>(png), static_cast<std::streamsize>(size));
    free(png);
    return true;
}

/// Plays the script up to the next wait.
void PlayScript() {
    Runtime& runtime = The();
    // Counts this frame off. After `frames 3` the next two calls return here, and the third goes
    // on with the script.
    if (runtime.framesToWait > 0 && --runtime.framesToWait > 0) return;
    if (!runtime.fileToWaitFor.empty()) {
        // Looks once per frame. When the file can be opened, the steps after it run in that same
        // frame.
        if (!std::ifstream(runtime.fileToWaitFor)) return;
        runtime.fileToWaitFor.clear();
    }
    while (runtime.line < runtime.script.size() && runtime.framesToWait == 0 && runtime.fileToWaitFor.empty()) {
        std::istringstream words(runtime.script[runtime.line++]);
        std::string word, hand, name;
        // Blank lines and lines starting with # are skipped.
        if (!(words >> word) || word[0] == '#') continue;
        if (word == "frames") {
            words >> runtime.framesToWait;
        } else if (word == "until") {
            words >> runtime.fileToWaitFor;
        } else if (word == "head") {
            runtime.head.position = ReadPoint(words);
            float yaw = 0;
            // `name` takes up the word before the angle. Without an angle the head keeps the
            // rotation it had.
            if (words >> name >> yaw) runtime.head.rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        } else if (word == "hand") {
            words >> hand;
            Pose& pose = runtime.hands[HandNamed(hand)].pose;
            // The position must be read before the aim, which is turned into a direction from it.
            pose.position = ReadPoint(words);
            words >> name;
            // Turns the controller so that its -z axis points at the target, the forward direction
            // of an OpenXR aim pose. The two points must differ, as their difference is
            // normalised.
            pose.rotation = glm::quatLookAtRH(glm::normalize(ReadPoint(words) - pose.position), glm::vec3(0, 1, 0));
        } else if (word == "hold") {
            float value = 1;
            words >> hand >> name;
            // At the end of the line the read fails before it touches `value`, which therefore
            // stays 1.
            words >> value;
            runtime.hands[HandNamed(hand)].held[name] = value;
        } else if (word == "release") {
            words >> hand >> name;
            runtime.hands[HandNamed(hand)].held.erase(name);
        } else if (word == "connected") {
            words >> hand >> name;
            runtime.hands[HandNamed(hand)].connected = name == "true";
        } else if (word == "focus") {
            words >> name;
            // Remembered even when no session is running: BeginSession and `visible true` look at
            // it to decide whether focus follows.
            runtime.wantsFocus = name == "true";
            if (runtime.running && !runtime.exitRequested) {
                Change(runtime.wantsFocus ? XR_SESSION_STATE_FOCUSED : XR_SESSION_STATE_VISIBLE);
            }
        } else if (word == "visible") {
            // Taken off and put on again: the session is hidden, unfocused first, and shown again.
            words >> name;
            // Outside a running session, or once it is closing, a further state change would break
            // the order that the game expects.
            if (!runtime.running || runtime.exitRequested) continue;
            if (name == "true") {
                Change(XR_SESSION_STATE_VISIBLE);
                if (runtime.wantsFocus) Change(XR_SESSION_STATE_FOCUSED);
            } else {
                if (runtime.state == XR_SESSION_STATE_FOCUSED) Change(XR_SESSION_STATE_VISIBLE);
                Change(XR_SESSION_STATE_SYNCHRONIZED);
            }
        } else if (word == "tracking") {
            words >> name;
            runtime.tracked = name == "true";
        } else if (word == "capture") {
            // The steps after it wait for the next frame, that they are not in the picture.
            words >> runtime.capture;
            // The mark divides the vibrations that came before the picture from those that come
            // after it.
            runtime.haptics << "# " << runtime.capture << '\n';
            runtime.framesToWait = 1;
        } else if (word == "exit") {
            RequestExit();
        } else if (word == "lose") {
            // The loss shows itself at the next PollEvent, not within this frame's call.
            runtime.lossPending = true;
        } else {
            // An unknown word is reported and skipped, and the script plays on.
            std::fprintf(stderr, "test runtime: no such word '%s'\n", word.c_str());
        }
    }
}

// Places a space in the stage's axes, in which the script gives its points. Head and hands are
// read as they stand now, not as of the last sync.
Pose WorldOf(const Space& space) {
    const Runtime& runtime = The();
    if (space.hand >= 0) return runtime.hands[space.hand].pose * space.offset;
    switch (space.reference) {
        case XR_REFERENCE_SPACE_TYPE_VIEW: return runtime.head * space.offset;
        // The local space starts at the head's default height, so a head that has not moved is at
        // its origin.
        case XR_REFERENCE_SPACE_TYPE_LOCAL: return Pose{{0, 1.65f, 0}} * space.offset;
        default: return space.offset;
    }
}

// The functions, in the order in which a game meets them.

XrResult EnumerateInstanceExtensionProperties(const char*, uint32_t capacity, uint32_t* count,
                                              XrExtensionProperties* items) {
    std::vector<XrExtensionProperties> values;
    for (const char* name : Extensions) {
        XrExtensionProperties extension{XR_TYPE_EXTENSION_PROPERTIES, nullptr, {}, 1};
        // Leaves the name's array to be filled here; a name must fit its fixed size, the ending
        // zero included.
        std::strcpy(extension.extensionName, name);
        values.push_back(extension);
    }
    return Fill(capacity, count, items, values);
}

XrResult CreateInstance(const XrInstanceCreateInfo*, XrInstance* instance) {
    Runtime& runtime = The();
    // With no variable, or a file that cannot be read, the script stays empty and frames simply
    // pass.
    if (const char* script = std::getenv("CHROMWALL_TEST_RUNTIME_SCRIPT")) {
        std::ifstream file(script);
        for (std::string line; std::getline(file, line);) runtime.script.push_back(line);
    }
    // Opening empties what an earlier run left in both files.
    runtime.haptics.open("haptics.txt");
    runtime.foveation.open("foveation.txt");
    *instance = HandleOf<XrInstance>(&runtime);
    return XR_SUCCESS;
}

XrResult DestroyInstance(XrInstance) {
    // Closing writes out what is still buffered, such as capture marks, which are not flushed one
    // by one.
    The().haptics.close();
    The().foveation.close();
    return XR_SUCCESS;
}

XrResult GetInstanceProperties(XrInstance, XrInstanceProperties* properties) {
    properties->runtimeVersion = XR_MAKE_VERSION(0, 1, 0);
    std::strcpy(properties->runtimeName, "Chromwall test runtime");
    return XR_SUCCESS;
}

#define NAME_ENTRY(item, number) {number, #item},
// The reflection header's macro calls NAME_ENTRY for each value of the enum, so the table follows
// the header without upkeep.
const std::map<int64_t, const char*> ResultNames{XR_LIST_ENUM_XrResult(NAME_ENTRY)};
const std::map<int64_t, const char*> StructureNames{XR_LIST_ENUM_XrStructureType(NAME_ENTRY)};
#undef NAME_ENTRY

/// For the validation layer's messages.
XrResult WriteName(const std::map<int64_t, const char*>& names, int64_t value, char* buffer, size_t size) {
    const auto found = names.find(value);
    // Cuts a long name to the buffer and ends it with a zero in any case.
    std::snprintf(buffer, size, "%s", found == names.end() ? "XR_UNKNOWN" : found->second);
    return XR_SUCCESS;
}

XrResult ResultToString(XrInstance, XrResult value, char buffer[XR_MAX_RESULT_STRING_SIZE]) {
    return WriteName(ResultNames, value, buffer, XR_MAX_RESULT_STRING_SIZE);
}

XrResult StructureTypeToString(XrInstance, XrStructureType value, char buffer[XR_MAX_STRUCTURE_NAME_SIZE]) {
    return WriteName(StructureNames, value, buffer, XR_MAX_STRUCTURE_NAME_SIZE);
}

XrResult GetSystem(XrInstance, const XrSystemGetInfo* info, XrSystemId* system) {
    // Just a headset is offered. Its system gets the id 1, which later calls take without
    // checking.
    if (info->formFactor != XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY) return XR_ERROR_FORM_FACTOR_UNSUPPORTED;
    *system = 1;
    return XR_SUCCESS;
}

XrResult GetSystemProperties(XrInstance, XrSystemId, XrSystemProperties* properties) {
    properties->systemId = 1;
    std::strcpy(properties->systemName, "Chromwall test headset");
    properties->graphicsProperties = {EyeSize.x, EyeSize.y, 0};
    properties->trackingProperties = {XR_TRUE, XR_TRUE};
    return XR_SUCCESS;
}

XrResult EnumerateViewConfigurations(XrInstance, XrSystemId, uint32_t capacity, uint32_t* count,
                                     XrViewConfigurationType* items) {
    return Fill(capacity, count, items, {XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO});
}

XrResult EnumerateViewConfigurationViews(XrInstance, XrSystemId, XrViewConfigurationType type, uint32_t capacity,
                                         uint32_t* count, XrViewConfigurationView* items) {
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO) return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    // The recommended size is the one that CreateSwapchain takes. Both eyes share one entry.
    const XrViewConfigurationView view{
        XR_TYPE_VIEW_CONFIGURATION_VIEW, nullptr, EyeSize.x, EyeSize.x * 2, EyeSize.y, EyeSize.y * 2, 1, 4};
    return Fill(capacity, count, items, {view, view});
}

XrResult EnumerateEnvironmentBlendModes(XrInstance, XrSystemId, XrViewConfigurationType, uint32_t capacity,
                                        uint32_t* count, XrEnvironmentBlendMode* items) {
    return Fill(capacity, count, items, {XR_ENVIRONMENT_BLEND_MODE_OPAQUE});
}

XrResult GetOpenGLESGraphicsRequirements(XrInstance, XrSystemId, XrGraphicsRequirementsOpenGLESKHR* requirements) {
    requirements->minApiVersionSupported = XR_MAKE_VERSION(3, 0, 0);
    requirements->maxApiVersionSupported = XR_MAKE_VERSION(3, 2, 0);
    return XR_SUCCESS;
}

XrResult GetOpenGLGraphicsRequirements(XrInstance, XrSystemId, XrGraphicsRequirementsOpenGLKHR* requirements) {
    requirements->minApiVersionSupported = XR_MAKE_VERSION(3, 0, 0);
    requirements->maxApiVersionSupported = XR_MAKE_VERSION(4, 6, 0);
    return XR_SUCCESS;
}

/// Whether the game has told how to reach its context, in either of the ways that this runtime knows.
bool IsBindingSound(const void* next) {
    const auto* binding = static_cast<const XrBaseInStructure*>(next);
    // The first structure in the chain is the one examined, so the binding has to be at its head.
    // Its pointers are tested for null but not used.
    if (!binding) return false;
    if (binding->type == XR_TYPE_GRAPHICS_BINDING_EGL_MNDX) {
        const auto* egl = reinterpret_cast<const XrGraphicsBindingEGLMNDX*>(binding);
        return egl->getProcAddress && egl->display && egl->context;
    }
    if (binding->type == XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR) {
        const auto* xlib = reinterpret_cast<const XrGraphicsBindingOpenGLXlibKHR*>(binding);
        return xlib->xDisplay && xlib->glxContext && xlib->glxFBConfig && xlib->visualid;
    }
    return false;
}

XrResult StringToPath(XrInstance, const char* text, XrPath* path) {
    std::vector<std::string>& paths = The().paths;
    // If the text is new, `found` is the end of the list and its index is the size, which is just
    // the place that emplace_back fills. The index must be taken before that call, which may move
    // the list and spoil the iterators.
    const auto found = std::find(paths.begin(), paths.end(), std::string(text));
    *path = found - paths.begin();
    if (found == paths.end()) paths.emplace_back(text);
    return XR_SUCCESS;
}

XrResult PathToString(XrInstance, XrPath path, uint32_t capacity, uint32_t* count, char* text) {
    if (path == XR_NULL_PATH || path >= The().paths.size()) return XR_ERROR_PATH_INVALID;
    const std::string& name = The().paths[path];
    *count = static_cast<uint32_t>(name.size() + 1);
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < *count) return XR_ERROR_SIZE_INSUFFICIENT;
    std::memcpy(text, name.c_str(), *count);
    return XR_SUCCESS;
}

XrResult CreateActionSet(XrInstance, const XrActionSetCreateInfo*, XrActionSet* set) {
    // Nothing looks into an action set, so the address of any static will do as a handle that is
    // not null.
    static int only;
    *set = HandleOf<XrActionSet>(&only);
    return XR_SUCCESS;
}

XrResult DestroyActionSet(XrActionSet) {
    return XR_SUCCESS;
}

XrResult CreateAction(XrActionSet, const XrActionCreateInfo* info, XrAction* action) {
    *action = HandleOf<XrAction>(new Action{info->actionName, info->actionType});
    return XR_SUCCESS;
}

XrResult DestroyAction(XrAction action) {
    delete &ObjectOf<Action>(action);
    return XR_SUCCESS;
}

XrResult SuggestInteractionProfileBindings(XrInstance, const XrInteractionProfileSuggestedBinding*) {
    // Bindings are accepted unread, since the script drives actions by name and not through
    // buttons.
    return XR_SUCCESS;
}

XrResult CreateSession(XrInstance, const XrSessionCreateInfo* info, XrSession* session) {
    Runtime& runtime = The();
    // Both checks come before any change, so a refused call leaves the runtime as it was.
    if (!IsBindingSound(info->next)) return XR_ERROR_GRAPHICS_DEVICE_INVALID;
    if (runtime.sessionMade) return XR_ERROR_LIMIT_REACHED;
    runtime.sessionMade = true;
    // The game has to poll both before BeginSession will accept it.
    Change(XR_SESSION_STATE_IDLE);
    Change(XR_SESSION_STATE_READY);
    *session = HandleOf<XrSession>(&runtime);
    return XR_SUCCESS;
}

XrResult DestroySession(XrSession) {
    // Clearing `sessionMade` lets CreateSession succeed again.
    The().sessionMade = The().running = false;
    return XR_SUCCESS;
}

XrResult PollEvent(XrInstance, XrEventDataBuffer* buffer) {
    Runtime& runtime = The();
    // The loss overtakes states still in the queue and is told once. From then on the frame calls
    // and SyncActions return XR_ERROR_INSTANCE_LOST.
    if (runtime.lossPending && !runtime.lost) {
        runtime.lost = true;
        auto* loss = reinterpret_cast<XrEventDataInstanceLossPending*>(buffer);
        *loss = {XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING, nullptr, runtime.time};
        return XR_SUCCESS;
    }
    if (runtime.events.empty()) return XR_EVENT_UNAVAILABLE;
    // The one place where `state` moves on, in step with what the game receives.
    runtime.state = runtime.events.front();
    runtime.events.pop_front();
    auto* changed = reinterpret_cast<XrEventDataSessionStateChanged*>(buffer);
    *changed = {XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED, nullptr, HandleOf<XrSession>(&runtime), runtime.state,
                runtime.time};
    return XR_SUCCESS;
}

XrResult BeginSession(XrSession, const XrSessionBeginInfo*) {
    Runtime& runtime = The();
    // Holds only after the game has polled the ready state; having it queued is not enough.
    if (runtime.state != XR_SESSION_STATE_READY) return XR_ERROR_SESSION_NOT_READY;
    runtime.running = true;
    Change(XR_SESSION_STATE_SYNCHRONIZED);
    Change(XR_SESSION_STATE_VISIBLE);
    // If the script took the focus away before the session began, it stops at visible.
    if (runtime.wantsFocus) Change(XR_SESSION_STATE_FOCUSED);
    return XR_SUCCESS;
}

XrResult EndSession(XrSession) {
    Runtime& runtime = The();
    // As in BeginSession, the stopping state must have been polled first.
    if (runtime.state != XR_SESSION_STATE_STOPPING) return XR_ERROR_SESSION_NOT_STOPPING;
    runtime.running = false;
    Change(XR_SESSION_STATE_IDLE);
    Change(XR_SESSION_STATE_EXITING);
    return XR_SUCCESS;
}

XrResult RequestExitSession(XrSession) {
    // The error is told here, because RequestExit itself quietly ignores a session that is not
    // running.
    if (!The().running) return XR_ERROR_SESSION_NOT_RUNNING;
    RequestExit();
    return XR_SUCCESS;
}

XrResult EnumerateReferenceSpaces(XrSession, uint32_t capacity, uint32_t* count, XrReferenceSpaceType* items) {
    return Fill(capacity, count, items,
                {XR_REFERENCE_SPACE_TYPE_VIEW, XR_REFERENCE_SPACE_TYPE_LOCAL, XR_REFERENCE_SPACE_TYPE_STAGE});
}

XrResult CreateReferenceSpace(XrSession, const XrReferenceSpaceCreateInfo* info, XrSpace* space) {
    *space = HandleOf<XrSpace>(new Space{info->referenceSpaceType, -1, FromRuntime(info->poseInReferenceSpace)});
    return XR_SUCCESS;
}

XrResult CreateActionSpace(XrSession, const XrActionSpaceCreateInfo* info, XrSpace* space) {
    // The subaction path alone picks the controller, so a space made without a hand's path is
    // refused.
    const int hand = HandOf(info->subactionPath);
    if (hand < 0) return XR_ERROR_PATH_UNSUPPORTED;
    *space = HandleOf<XrSpace>(new Space{XR_REFERENCE_SPACE_TYPE_STAGE, hand, FromRuntime(info->poseInActionSpace)});
    return XR_SUCCESS;
}

XrResult DestroySpace(XrSpace space) {
    delete &ObjectOf<Space>(space);
    return XR_SUCCESS;
}

XrResult AttachSessionActionSets(XrSession, const XrSessionActionSetsAttachInfo*) {
    return XR_SUCCESS;
}

XrResult EnumerateSwapchainFormats(XrSession, uint32_t capacity, uint32_t* count, int64_t* items) {
    return Fill<int64_t>(capacity, count, items, {GL_RGBA8, GL_SRGB8_ALPHA8});
}

XrResult CreateSwapchain(XrSession, const XrSwapchainCreateInfo* info, XrSwapchain* handle) {
    // Captures read a full EyeSize back from the texture, so any other size is turned away. The
    // checks come before the allocation, so a refusal leaves nothing to free.
    if (info->width != static_cast<uint32_t>(EyeSize.x) || info->height != static_cast<uint32_t>(EyeSize.y)) {
        return XR_ERROR_SWAPCHAIN_RECT_INVALID;
    }
    if (info->format != GL_SRGB8_ALPHA8 && info->format != GL_RGBA8) return XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED;
    auto* swapchain = new Swapchain;
    // Walks the whole chain, since the foveation structure may sit anywhere in it.
    // UpdateSwapchainFB refuses a swapchain without this mark.
    for (const auto* link = static_cast<const XrBaseInStructure*>(info->next); link; link = link->next) {
        swapchain->foveated |= link->type == XR_TYPE_SWAPCHAIN_CREATE_INFO_FOVEATION_FB;
    }
    swapchain->textures.resize(3);
    // Needs the game's GL context to be current on the calling thread, as the textures are made
    // there.
    glGenTextures(3, swapchain->textures.data());
    for (const GLuint texture : swapchain->textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, static_cast<GLenum>(info->format), EyeSize.x, EyeSize.y);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    *handle = HandleOf<XrSwapchain>(swapchain);
    return XR_SUCCESS;
}

XrResult DestroySwapchain(XrSwapchain handle) {
    Swapchain* swapchain = &ObjectOf<Swapchain>(handle);
    // Must run before the delete, which takes the list of texture names with it.
    glDeleteTextures(static_cast<GLsizei>(swapchain->textures.size()), swapchain->textures.data());
    delete swapchain;
    return XR_SUCCESS;
}

XrResult EnumerateSwapchainImages(XrSwapchain handle, uint32_t capacity, uint32_t* count,
                                  XrSwapchainImageBaseHeader* items) {
    const Swapchain& swapchain = ObjectOf<Swapchain>(handle);
    *count = static_cast<uint32_t>(swapchain.textures.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < *count) return XR_ERROR_SIZE_INSUFFICIENT;
    // Fill cannot be used, because the game has set each item's type beforehand and only the image
    // may be written.
    auto* images = reinterpret_cast<XrSwapchainImageOpenGLESKHR*>(items);
    for (uint32_t i = 0; i < *count; ++i) {
        // Both kinds are laid out alike.
        if (images[i].type != XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_ES_KHR &&
            images[i].type != XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR) {
            return XR_ERROR_VALIDATION_FAILURE;
        }
        images[i].image = swapchain.textures[i];
    }
    return XR_SUCCESS;
}

XrResult AcquireSwapchainImage(XrSwapchain handle, const XrSwapchainImageAcquireInfo*, uint32_t* index) {
    Swapchain& swapchain = ObjectOf<Swapchain>(handle);
    // One image may be out at a time.
    if (swapchain.acquired >= 0) return XR_ERROR_CALL_ORDER_INVALID;
    swapchain.acquired = static_cast<int>(swapchain.next);
    // Goes round the three textures: 0, 1, 2, 0.
    swapchain.next = (swapchain.next + 1) % swapchain.textures.size();
    *index = static_cast<uint32_t>(swapchain.acquired);
    return XR_SUCCESS;
}

XrResult WaitSwapchainImage(XrSwapchain handle, const XrSwapchainImageWaitInfo*) {
    // There is no compositor to wait for, so only the order of calls is checked.
    return ObjectOf<Swapchain>(handle).acquired >= 0 ? XR_SUCCESS : XR_ERROR_CALL_ORDER_INVALID;
}

XrResult ReleaseSwapchainImage(XrSwapchain handle, const XrSwapchainImageReleaseInfo*) {
    Swapchain& swapchain = ObjectOf<Swapchain>(handle);
    if (swapchain.acquired < 0) return XR_ERROR_CALL_ORDER_INVALID;
    // Moves the index from acquired to released in one step, which frees the swapchain for the
    // next acquire.
    swapchain.released = std::exchange(swapchain.acquired, -1);
    return XR_SUCCESS;
}

// The heartbeat of the runtime: it plays the script, moves the clock and tells the game when to
// draw. It does not sleep, so frames pass as fast as the game runs.
XrResult WaitFrame(XrSession, const XrFrameWaitInfo*, XrFrameState* state) {
    Runtime& runtime = The();
    if (runtime.lost) return XR_ERROR_INSTANCE_LOST;
    if (!runtime.running) return XR_ERROR_SESSION_NOT_RUNNING;
    // Comes first, so that a move of the head or a hand shows in this same frame.
    PlayScript();
    runtime.time += FrameNanoseconds;
    runtime.frameWaited = true;
    state->predictedDisplayTime = runtime.time;
    state->predictedDisplayPeriod = FrameNanoseconds;
    // Goes by the polled state, so a `visible false` played just above takes effect only once the
    // game has polled it.
    state->shouldRender = runtime.state == XR_SESSION_STATE_VISIBLE || runtime.state == XR_SESSION_STATE_FOCUSED;
    return XR_SUCCESS;
}

XrResult BeginFrame(XrSession, const XrFrameBeginInfo*) {
    Runtime& runtime = The();
    if (runtime.lost) return XR_ERROR_INSTANCE_LOST;
    // Uses up the wait, so a second begin without another WaitFrame is an error.
    if (!std::exchange(runtime.frameWaited, false)) return XR_ERROR_CALL_ORDER_INVALID;
    runtime.frameBegun = true;
    return XR_SUCCESS;
}

XrResult EndFrame(XrSession, const XrFrameEndInfo* info) {
    Runtime& runtime = The();
    if (runtime.lost) return XR_ERROR_INSTANCE_LOST;
    if (!std::exchange(runtime.frameBegun, false)) return XR_ERROR_CALL_ORDER_INVALID;
    // The clock moves in WaitFrame, so the time must be the one handed out by the latest wait, and
    // the next wait must not come before this call.
    if (info->displayTime != runtime.time) return XR_ERROR_TIME_INVALID;
    // A frame without layers leaves the capture pending for the next one that has some.
    if (info->layerCount == 0 || runtime.capture.empty()) return XR_SUCCESS;
    // Captures take the first layer, which must be a projection with two views.
    const auto* layer = reinterpret_cast<const XrCompositionLayerProjection*>(info->layers[0]);
    if (layer->type != XR_TYPE_COMPOSITION_LAYER_PROJECTION || layer->viewCount != 2) return XR_ERROR_LAYER_INVALID;
    const char* const sides[] = {"left", "right"};
    for (int eye = 0; eye < 2; ++eye) {
        const Swapchain& swapchain = ObjectOf<Swapchain>(layer->views[eye].subImage.swapchain);
        // Guards the index below: a swapchain whose images were never released has nothing to
        // show.
        if (swapchain.released < 0) return XR_ERROR_LAYER_INVALID;
        WriteEye(runtime.capture + "-" + sides[eye] + ".png", swapchain.textures[swapchain.released]);
    }
    // Cleared after both eyes are written, so one `capture` gives one pair of pictures.
    runtime.capture.clear();
    return XR_SUCCESS;
}

XrResult LocateViews(XrSession, const XrViewLocateInfo* info, XrViewState* state, uint32_t capacity, uint32_t* count,
                     XrView* views) {
    Runtime& runtime = The();
    *count = 2;
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < 2) return XR_ERROR_SIZE_INSUFFICIENT;
    // Leads from the stage's axes into the space that the game asked for.
    const Pose base = WorldOf(ObjectOf<Space>(info->space)).Inverse();
    const XrFovf fields[] = {LeftEyeField, RightEyeField};
    for (int eye = 0; eye < 2; ++eye) {
        const Pose side{{eye == 0 ? -HalfEyeDistance : HalfEyeDistance, 0, 0}};
        // Read from right to left: the eye's offset within the head, the head in the stage, then
        // the stage in the asked space. For an unmoved head in the local space the left eye comes
        // to (-0.032, 0, 0).
        views[eye].pose = ToRuntime(base * runtime.head * side);
        views[eye].fov = fields[eye];
    }
    // Losing tracking drops the tracked bits alone. The poses stay valid and keep following the
    // script.
    state->viewStateFlags =
        XR_VIEW_STATE_POSITION_VALID_BIT | XR_VIEW_STATE_ORIENTATION_VALID_BIT |
        (runtime.tracked ? XR_VIEW_STATE_POSITION_TRACKED_BIT | XR_VIEW_STATE_ORIENTATION_TRACKED_BIT : 0);
    return XR_SUCCESS;
}

XrResult LocateSpace(XrSpace space, XrSpace baseSpace, XrTime, XrSpaceLocation* location) {
    Runtime& runtime = The();
    const Space& own = ObjectOf<Space>(space);
    location->pose = ToRuntime(WorldOf(ObjectOf<Space>(baseSpace)).Inverse() * WorldOf(own));
    // A controller's tracking goes by the connection as of the last sync, like its actions; other
    // spaces go by the headset's.
    const bool tracked = own.hand >= 0 ? runtime.syncedConnected[own.hand] : runtime.tracked;
    location->locationFlags =
        XR_SPACE_LOCATION_POSITION_VALID_BIT | XR_SPACE_LOCATION_ORIENTATION_VALID_BIT |
        (tracked ? XR_SPACE_LOCATION_POSITION_TRACKED_BIT | XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT : 0);
    // Velocity is filled in if it comes first in the chain. It is reported as valid and zero,
    // since the script sets places and not motion.
    if (auto* velocity = static_cast<XrSpaceVelocity*>(location->next);
        velocity && velocity->type == XR_TYPE_SPACE_VELOCITY) {
        velocity->velocityFlags = XR_SPACE_VELOCITY_LINEAR_VALID_BIT | XR_SPACE_VELOCITY_ANGULAR_VALID_BIT;
        velocity->linearVelocity = velocity->angularVelocity = {0, 0, 0};
    }
    return XR_SUCCESS;
}

XrResult SyncActions(XrSession, const XrActionsSyncInfo*) {
    Runtime& runtime = The();
    if (runtime.lost) return XR_ERROR_INSTANCE_LOST;
    // XR_SESSION_NOT_FOCUSED is a success code in OpenXR. The copies keep their last values.
    if (runtime.state != XR_SESSION_STATE_FOCUSED) return XR_SESSION_NOT_FOCUSED;
    for (int hand = 0; hand < 2; ++hand) {
        runtime.synced[hand] = runtime.hands[hand].held;
        runtime.syncedConnected[hand] = runtime.hands[hand].connected;
    }
    return XR_SUCCESS;
}

/// The value of an action for the hand that `info` names, and whether that hand is there to give it.
std::pair<float, bool> StateOf(const XrActionStateGetInfo* info) {
    const Runtime& runtime = The();
    const int hand = HandOf(info->subactionPath);
    // No hand in the path, or a hand disconnected at the last sync, gives an inactive action.
    if (hand < 0 || !runtime.syncedConnected[hand]) return {0, false};
    const auto& held = runtime.synced[hand];
    const auto found = held.find(ObjectOf<Action>(info->action).name);
    // A connected hand that does not hold the action is still active, with a value of 0.
    return {found == held.end() ? 0 : found->second, true};
}

XrResult GetActionStateBoolean(XrSession, const XrActionStateGetInfo* info, XrActionStateBoolean* state) {
    const auto [value, active] = StateOf(info);
    // `hold left grab 0.6` reads as pressed, and 0.5 does not.
    state->currentState = value > 0.5f;
    state->isActive = active;
    // Changes are not reported, here or in the float and vector versions, so a game has to compare
    // values itself.
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return XR_SUCCESS;
}

XrResult GetActionStateFloat(XrSession, const XrActionStateGetInfo* info, XrActionStateFloat* state) {
    const auto [value, active] = StateOf(info);
    state->currentState = value;
    state->isActive = active;
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return XR_SUCCESS;
}

XrResult GetActionStateVector2f(XrSession, const XrActionStateGetInfo* info, XrActionStateVector2f* state) {
    const auto [value, active] = StateOf(info);
    // The script gives one number, which becomes y; x stays 0.
    state->currentState = {0, value};
    state->isActive = active;
    state->changedSinceLastSync = XR_FALSE;
    state->lastChangeTime = 0;
    return XR_SUCCESS;
}

XrResult GetActionStatePose(XrSession, const XrActionStateGetInfo* info, XrActionStatePose* state) {
    state->isActive = StateOf(info).second;
    return XR_SUCCESS;
}

XrResult ApplyHapticFeedback(XrSession, const XrHapticActionInfo* info, const XrHapticBaseHeader* feedback) {
    // Takes the feedback for a vibration without checking its type.
    const auto* vibration = reinterpret_cast<const XrHapticVibration*>(feedback);
    const char* hand = HandOf(info->subactionPath) == 0 ? "left" : "right";
    // Flushed at once, so a test can read the line while the game is still running. An amplitude
    // of 0.5 at 160 Hz on the left gives "left 0.5 160".
    The().haptics << hand << ' ' << vibration->amplitude << ' ' << vibration->frequency << '\n' << std::flush;
    return XR_SUCCESS;
}

XrResult StopHapticFeedback(XrSession, const XrHapticActionInfo* info) {
    The().haptics << (HandOf(info->subactionPath) == 0 ? "left" : "right") << " stop\n" << std::flush;
    return XR_SUCCESS;
}

XrResult CreateFoveationProfileFB(XrSession, const XrFoveationProfileCreateInfoFB* info,
                                  XrFoveationProfileFB* profile) {
    const auto* shape = static_cast<const XrFoveationLevelProfileCreateInfoFB*>(info->next);
    // The level must come first in the chain, as the base structure carries no settings.
    if (!shape || shape->type != XR_TYPE_FOVEATION_LEVEL_PROFILE_CREATE_INFO_FB) return XR_ERROR_VALIDATION_FAILURE;
    *profile = HandleOf<XrFoveationProfileFB>(new FoveationProfile{shape->level, shape->verticalOffset});
    return XR_SUCCESS;
}

XrResult DestroyFoveationProfileFB(XrFoveationProfileFB profile) {
    delete &ObjectOf<FoveationProfile>(profile);
    return XR_SUCCESS;
}

XrResult UpdateSwapchainFB(XrSwapchain handle, const XrSwapchainStateBaseHeaderFB* state) {
    // Only a swapchain made for it can be foveated.
    if (!ObjectOf<Swapchain>(handle).foveated || state->type != XR_TYPE_SWAPCHAIN_STATE_FOVEATION_FB) {
        return XR_ERROR_VALIDATION_FAILURE;
    }
    const auto& profile =
        ObjectOf<FoveationProfile>(reinterpret_cast<const XrSwapchainStateFoveationFB*>(state)->profile);
    // Records the change and leaves the rendering as it is. The values are read now, so the game
    // may destroy the profile afterwards.
    The().foveation << profile.level << ' ' << profile.verticalOffset << '\n' << std::flush;
    return XR_SUCCESS;
}

// Puts "xr" before the name: FUNCTION(WaitFrame) becomes the entry "xrWaitFrame". The cast hides
// the signature from the compiler, so a function must match OpenXR's declaration by hand.
#define FUNCTION(name) \
    { "xr" #name, reinterpret_cast<PFN_xrVoidFunction>(name) }

// A function can be reached by the game only through its entry here. The two graphics requirements
// are spelt out because their names lack the KHR ending.
const std::map<std::string, PFN_xrVoidFunction> Functions{
    FUNCTION(EnumerateInstanceExtensionProperties),
    FUNCTION(CreateInstance),
    FUNCTION(DestroyInstance),
    FUNCTION(GetInstanceProperties),
    FUNCTION(ResultToString),
    FUNCTION(StructureTypeToString),
    FUNCTION(GetSystem),
    FUNCTION(GetSystemProperties),
    FUNCTION(EnumerateViewConfigurations),
    FUNCTION(EnumerateViewConfigurationViews),
    FUNCTION(EnumerateEnvironmentBlendModes),
    {"xrGetOpenGLESGraphicsRequirementsKHR", reinterpret_cast<PFN_xrVoidFunction>(GetOpenGLESGraphicsRequirements)},
    {"xrGetOpenGLGraphicsRequirementsKHR", reinterpret_cast<PFN_xrVoidFunction>(GetOpenGLGraphicsRequirements)},
    FUNCTION(StringToPath),
    FUNCTION(PathToString),
    FUNCTION(CreateActionSet),
    FUNCTION(DestroyActionSet),
    FUNCTION(CreateAction),
    FUNCTION(DestroyAction),
    FUNCTION(SuggestInteractionProfileBindings),
    FUNCTION(CreateSession),
    FUNCTION(DestroySession),
    FUNCTION(PollEvent),
    FUNCTION(BeginSession),
    FUNCTION(EndSession),
    FUNCTION(RequestExitSession),
    FUNCTION(EnumerateReferenceSpaces),
    FUNCTION(CreateReferenceSpace),
    FUNCTION(CreateActionSpace),
    FUNCTION(DestroySpace),
    FUNCTION(AttachSessionActionSets),
    FUNCTION(EnumerateSwapchainFormats),
    FUNCTION(CreateSwapchain),
    FUNCTION(DestroySwapchain),
    FUNCTION(EnumerateSwapchainImages),
    FUNCTION(AcquireSwapchainImage),
    FUNCTION(WaitSwapchainImage),
    FUNCTION(ReleaseSwapchainImage),
    FUNCTION(WaitFrame),
    FUNCTION(BeginFrame),
    FUNCTION(EndFrame),
    FUNCTION(LocateViews),
    FUNCTION(LocateSpace),
    FUNCTION(SyncActions),
    FUNCTION(GetActionStateBoolean),
    FUNCTION(GetActionStateFloat),
    FUNCTION(GetActionStateVector2f),
    FUNCTION(GetActionStatePose),
    FUNCTION(ApplyHapticFeedback),
    FUNCTION(StopHapticFeedback),
    FUNCTION(CreateFoveationProfileFB),
    FUNCTION(DestroyFoveationProfileFB),
    FUNCTION(UpdateSwapchainFB),
};

#undef FUNCTION

XrResult GetInstanceProcAddr(XrInstance instance, const char* name, PFN_xrVoidFunction* function) {
    *function = nullptr;
    // The result was set to null first, so each failure below leaves a null pointer behind.
    const std::string wanted(name);
    // Before there is an instance, only these may be asked for.
    if (!instance && wanted != "xrEnumerateInstanceExtensionProperties" && wanted != "xrCreateInstance" &&
        wanted != "xrEnumerateApiLayerProperties") {
        return XR_ERROR_HANDLE_INVALID;
    }
    // Answered here rather than from the table, which is defined before this function.
    if (wanted == "xrGetInstanceProcAddr") {
        *function = reinterpret_cast<PFN_xrVoidFunction>(GetInstanceProcAddr);
        return XR_SUCCESS;
    }
    const auto found = Functions.find(wanted);
    // Also the answer for xrEnumerateApiLayerProperties, which passes the check above but has no
    // entry.
    if (found == Functions.end()) return XR_ERROR_FUNCTION_UNSUPPORTED;
    *function = found->second;
    return XR_SUCCESS;
}

}  // namespace

// The loader finds this function by its exact name in the shared library, which is why it has C
// linkage, is exported and stands outside the unnamed namespace.
extern "C" __attribute__((visibility("default"))) XrResult xrNegotiateLoaderRuntimeInterface(
    const NegotiateLoaderInfo* loader, NegotiateRuntimeRequest* request) {
    // The loader's range of interface versions must include 1: a range of 1 to 1 passes, while 2
    // to 3 is refused.
    if (!loader || loader->structType != LoaderInfo || !request || request->structType != RuntimeRequest ||
        loader->minInterfaceVersion > 1 || loader->maxInterfaceVersion < 1) {
        return XR_ERROR_INITIALIZATION_FAILED;
    }
    request->runtimeInterfaceVersion = 1;
    request->runtimeApiVersion = XR_CURRENT_API_VERSION;
    // From here on the loader reaches the other functions through this pointer.
    request->getInstanceProcAddr = GetInstanceProcAddr;
    return XR_SUCCESS;
}
