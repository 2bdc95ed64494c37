/*
 * Runs the game on a headset through OpenXR and copies part of the left eye's picture to a desktop
 * window when there is one. Start builds the parts in the order in which they depend on each
 * other. After that Poll drains the runtime's events and begins a frame, and Present draws and
 * ends it; m_frameBegun and m_frame carry the frame from one to the other. The session's state
 * decides whether frames run at all. Once the headset is up, a failing call sets m_gone, which
 * makes later calls return at once, and asks the world to quit.
 */
#include "platform/headset/openxr_device.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>
#include <ranges>
#include <thread>

#include "platform/headset/openxr_controls.h"
#include "platform/headset/openxr_foveation.h"
#include "platform/headset/openxr_graphics.h"
#include "platform/headset/window.h"
#include "platform/render/camera.h"

namespace cw {
namespace {

using namespace OpenXr;

/// Where the floor is taken to be when the runtime knows only where the head started.
constexpr float StandingEyeHeight = DeviceInput().head.position.y;
/// How long to wait between looks at a runtime that is not showing the game yet.
constexpr auto IdleWait = std::chrono::milliseconds(10);

/// Colour formats that a swapchain can be made of, best first: the renderer's texels are as they are displayed, which
/// is what an sRGB image holds.
constexpr int64_t ColourFormats[] = {GL_SRGB8_ALPHA8, GL_RGBA8};

// Calls twice: with no room, to learn the count, then again to fill the items. Each item starts as
// a copy of `blank`, because a structure with a type field must have it set before the runtime
// writes into it. If the second call reports 3 items after a first count of 4, the resize drops
// the spare one.
template <class T, class Call>
std::vector<T> Enumerate(Call enumerate, T blank = {}) {
    uint32_t count = 0;
    CW_XR(enumerate(0, &count, static_cast<T*>(nullptr)));
    std::vector<T> items(count, blank);
    CW_XR(enumerate(count, &count, items.data()));
    items.resize(count);
    return items;
}

std::vector<std::string> RuntimeExtensions() {
    const auto found = Enumerate<XrExtensionProperties>(
        [](uint32_t capacity, uint32_t* count, XrExtensionProperties* items) {
            return xrEnumerateInstanceExtensionProperties(nullptr, capacity, count, items);
        },
        {XR_TYPE_EXTENSION_PROPERTIES});
    std::vector<std::string> names;
    for (const XrExtensionProperties& extension : found) names.emplace_back(extension.extensionName);
    return names;
}

// Start fills in the shape, and MakeSwapchains makes the rest from it. The game is drawn into
// `picture` and copied from there to whichever of `textures` the runtime hands out, so the sizes
// must agree.
struct Eye {
    XrViewConfigurationView shape{XR_TYPE_VIEW_CONFIGURATION_VIEW};
    XrSwapchain swapchain = XR_NULL_HANDLE;
    std::vector<uint32_t> textures;
    std::unique_ptr<RenderTexture> picture;

    IVec2 Size() const {
        return {static_cast<int>(shape.recommendedImageRectWidth), static_cast<int>(shape.recommendedImageRectHeight)};
    }
};

// Start can stop halfway, so the destructor must cope with handles that are still null. The
// overridden methods catch exceptions themselves and pass them to Fail.
class OpenXrDevice final : public HeadsetDevice {
public:
    explicit OpenXrDevice(Window* mirror) : m_mirror(mirror) {}
    ~OpenXrDevice() override;

    Result<void> Start();

    void Poll(DeviceInput& input) override;
    void Present() override;
    void Vibrate(Side side, float frequency, float amplitude) override;
    void SetFoveation(Foveation level) override;

private:
    void MakeInstance(const std::vector<std::string>& extensions);
    void MakeSession();
    void MakeSpace();
    void MakeSwapchains();

    void ReadEvents();
    void ChangeState(XrSessionState state);
    void BeginFrame(DeviceInput& input);
    /// Whether anything was drawn for the eyes to see.
    bool DrawEyes(std::array<XrCompositionLayerProjectionView, 2>& views);
    void EndFrame();
    void ShowMirror();
    /// Ends the game by the front door, saying why; nothing more is asked of the runtime.
    void Fail(const std::exception& error);

    // Not owned, and may be null; it must outlive the device.
    Window* m_mirror;
    std::unique_ptr<GraphicsBinding> m_binding;
    bool m_foveationOffered = false;
    XrInstance m_instance = XR_NULL_HANDLE;
    XrSystemId m_system = XR_NULL_SYSTEM_ID;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<FoveationProfiles> m_foveation;
    XrSession m_session = XR_NULL_HANDLE;
    XrSpace m_floor = XR_NULL_HANDLE;
    XrSpace m_headSpace = XR_NULL_HANDLE;
    XrEnvironmentBlendMode m_blendMode = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;
    std::array<Eye, 2> m_eyes;
    std::unique_ptr<RenderTexture> m_mirrorPicture;

    XrSessionState m_state = XR_SESSION_STATE_UNKNOWN;
    // True from xrBeginSession to xrEndSession. That is wider than being visible: the runtime
    // wants frames from a running session before it shows them.
    bool m_running = false;
    bool m_everShown = false;
    bool m_gone = false;
    // Set once xrBeginFrame has succeeded, so that Present ends a frame only when there is one.
    bool m_frameBegun = false;
    XrFrameState m_frame{XR_TYPE_FRAME_STATE};
    Pose m_head;  ///< In tracking space, as the game was given it for this frame.
};

// Returns a Failure for what a player can meet in ordinary use, and lets other failed calls throw
// to OpenRuntimeHeadset.
Result<void> OpenXrDevice::Start() {
    if (!IsHeadsetRuntimeNamed()) return Failure("no OpenXR runtime is installed");
    std::vector<std::string> extensions;
    try {
        extensions = RuntimeExtensions();
    } catch (const CallFailure& failure) {
        if (failure.result == XR_ERROR_RUNTIME_UNAVAILABLE || failure.result == XR_ERROR_RUNTIME_FAILURE) {
            return Failure("no OpenXR runtime is installed");
        }
        throw;
    }
    auto binding = GraphicsBinding::OfCurrentContext(extensions);
    if (!binding) return binding.GetError();
    m_binding = std::move(*binding);
    MakeInstance(extensions);

    const XrSystemGetInfo system{.type = XR_TYPE_SYSTEM_GET_INFO, .formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY};
    if (const XrResult result = xrGetSystem(m_instance, &system, &m_system); XR_FAILED(result)) {
        if (result == XR_ERROR_FORM_FACTOR_UNAVAILABLE) return Failure("no headset is connected");
        Check(result, "xrGetSystem");
    }
    const auto views = Enumerate<XrViewConfigurationView>(
        [&](uint32_t capacity, uint32_t* count, XrViewConfigurationView* items) {
            return xrEnumerateViewConfigurationViews(m_instance, m_system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                                     capacity, count, items);
        },
        {XR_TYPE_VIEW_CONFIGURATION_VIEW});
    if (views.size() != m_eyes.size()) return Failure("the headset does not show two eyes");
    for (size_t eye = 0; eye < m_eyes.size(); ++eye) m_eyes[eye].shape = views[eye];
    // Must come before MakeSession: OpenXR refuses to create a session if the graphics
    // requirements were not asked for first.
    if (auto fits = m_binding->CheckVersion(m_instance, m_system); !fits) return fits.GetError();

    m_controls = std::make_unique<Controls>(m_instance);
    MakeSession();
    MakeSpace();
    m_controls->Attach(m_session);
    MakeSwapchains();
    if (m_foveationOffered) {
        m_foveation = std::make_unique<FoveationProfiles>(m_instance, m_session);
        for (const Eye& eye : m_eyes) m_foveation->Follow(eye.swapchain);
    }
    // The headset sets the pace: the mirror must not hold it to the screen's.
    if (m_mirror) SDL_GL_SetSwapInterval(0);
    return {};
}

// Children go before parents: swapchains, foveation, controls and spaces depend on the session,
// and the session on the instance. The calls are made without CW_XR, as a throw from a destructor
// would end the program. The null tests cover a Start that stopped early, for example with an
// instance but no session.
OpenXrDevice::~OpenXrDevice() {
    // Whatever goes wrong now is of no more use to anybody.
    for (const Eye& eye : m_eyes) {
        if (eye.swapchain) xrDestroySwapchain(eye.swapchain);
    }
    // Its destructor calls the runtime, so it cannot wait for the members' own destruction, which
    // comes after the session and instance are gone.
    m_foveation.reset();
    m_controls.reset();
    if (m_headSpace) xrDestroySpace(m_headSpace);
    if (m_floor) xrDestroySpace(m_floor);
    if (m_session) xrDestroySession(m_session);
    if (m_instance) xrDestroyInstance(m_instance);
}

void OpenXrDevice::MakeInstance(const std::vector<std::string>& extensions) {
    std::vector<const char*> enabled = m_binding->Extensions();
    const auto offered = [&](const char* name) { return std::ranges::find(extensions, name) != extensions.end(); };
    // All or none: asking for an extension that the runtime lacks would make xrCreateInstance
    // fail, and FoveationProfiles needs every one of them.
    m_foveationOffered = std::ranges::all_of(FoveationProfiles::Extensions(), offered);
    if (m_foveationOffered) {
        for (const char* name : FoveationProfiles::Extensions()) enabled.push_back(name);
    }
    XrInstanceCreateInfo info{.type = XR_TYPE_INSTANCE_CREATE_INFO,
                              .enabledExtensionCount = static_cast<uint32_t>(enabled.size()),
                              .enabledExtensionNames = enabled.data()};
    std::strcpy(info.applicationInfo.applicationName, "Chromwall");
    std::strcpy(info.applicationInfo.engineName, "Chromwall");
    info.applicationInfo.applicationVersion = 1;
    info.applicationInfo.engineVersion = 1;
    info.applicationInfo.apiVersion = XR_MAKE_VERSION(1, 0, 0);
    CW_XR(xrCreateInstance(&info, &m_instance));
}

void OpenXrDevice::MakeSession() {
    const XrSessionCreateInfo info{
        .type = XR_TYPE_SESSION_CREATE_INFO, .next = m_binding->SessionChain(), .systemId = m_system};
    CW_XR(xrCreateSession(m_instance, &info, &m_session));
    const auto modes = Enumerate<XrEnvironmentBlendMode>([&](uint32_t capacity, uint32_t* count, auto* items) {
        return xrEnumerateEnvironmentBlendModes(m_instance, m_system, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                                capacity, count, items);
    });
    // Runtimes list blend modes by preference, so the first is taken. If the list is empty the
    // opaque default stays.
    if (!modes.empty()) m_blendMode = modes.front();
}

void OpenXrDevice::MakeSpace() {
    const auto kinds = Enumerate<XrReferenceSpaceType>([&](uint32_t capacity, uint32_t* count, auto* items) {
        return xrEnumerateReferenceSpaces(m_session, capacity, count, items);
    });
    const bool hasStage = std::ranges::find(kinds, XR_REFERENCE_SPACE_TYPE_STAGE) != kinds.end();
    // A stage space has its origin on the floor. Without one, the local space starts near the
    // head, so its origin is lowered by StandingEyeHeight: a head that has not moved then reads as
    // y = StandingEyeHeight, as if it stood on a floor.
    XrReferenceSpaceCreateInfo floor{
        .type = XR_TYPE_REFERENCE_SPACE_CREATE_INFO,
        .referenceSpaceType = hasStage ? XR_REFERENCE_SPACE_TYPE_STAGE : XR_REFERENCE_SPACE_TYPE_LOCAL,
        .poseInReferenceSpace = {{0, 0, 0, 1}, {0, hasStage ? 0 : -StandingEyeHeight, 0}}};
    CW_XR(xrCreateReferenceSpace(m_session, &floor, &m_floor));
    // Copied for its type field; the kind and pose are replaced, because an offset left in the
    // view space would shift the head as well.
    XrReferenceSpaceCreateInfo head = floor;
    head.referenceSpaceType = XR_REFERENCE_SPACE_TYPE_VIEW;
    head.poseInReferenceSpace = {{0, 0, 0, 1}, {0, 0, 0}};
    CW_XR(xrCreateReferenceSpace(m_session, &head, &m_headSpace));
}

void OpenXrDevice::MakeSwapchains() {
    const auto formats = Enumerate<int64_t>([&](uint32_t capacity, uint32_t* count, int64_t* items) {
        return xrEnumerateSwapchainFormats(m_session, capacity, count, items);
    });
    // The runtime's own first choice stands if it offers neither of the wanted formats.
    int64_t format = formats.empty() ? GL_RGBA8 : formats.front();
    // Runs from worst to best, letting a later find replace an earlier one: with both on offer,
    // GL_RGBA8 is picked first and GL_SRGB8_ALPHA8 then takes its place.
    for (const int64_t wanted : ColourFormats | std::views::reverse) {
        if (std::ranges::find(formats, wanted) != formats.end()) format = wanted;
    }
    for (Eye& eye : m_eyes) {
        const XrSwapchainCreateInfoFoveationFB foveated{.type = XR_TYPE_SWAPCHAIN_CREATE_INFO_FOVEATION_FB};
        const XrSwapchainCreateInfo info{
            .type = XR_TYPE_SWAPCHAIN_CREATE_INFO,
            .next = m_foveationOffered ? &foveated : nullptr,
            .usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT,
            .format = format,
            .sampleCount = 1,
            .width = eye.shape.recommendedImageRectWidth,
            .height = eye.shape.recommendedImageRectHeight,
            .faceCount = 1,
            .arraySize = 1,
            .mipCount = 1};
        CW_XR(xrCreateSwapchain(m_session, &info, &eye.swapchain));
        // The runtime fills each item as the EGL or the GLX image structure, according to the type
        // that the binding gives.
        const auto images = Enumerate<SwapchainImage>(
            [&](uint32_t capacity, uint32_t* count, SwapchainImage* items) {
                return xrEnumerateSwapchainImages(eye.swapchain, capacity, count,
                                                  reinterpret_cast<XrSwapchainImageBaseHeader*>(items));
            },
            {m_binding->ImageType()});
        // Kept in the runtime's order, since xrAcquireSwapchainImage answers with an index into
        // it.
        for (const SwapchainImage& image : images) eye.textures.push_back(image.texture);
        eye.picture = std::make_unique<RenderTexture>(eye.Size().x, eye.Size().y);
    }
}

// Reads events first, as they may begin or end the session that BeginFrame needs. While the
// session runs, the call blocks in xrWaitFrame, which sets the game's pace. Once the headset is
// gone, `input` is left as it was.
void OpenXrDevice::Poll(DeviceInput& input) {
    if (m_gone) return;
    try {
        ReadEvents();
        if (m_gone) return;
        // Visible without focus means that the runtime shows something of its own, such as a menu,
        // over the game; the game is then neither focused nor paused.
        input.focused = m_state == XR_SESSION_STATE_FOCUSED;
        const bool shown = m_state == XR_SESSION_STATE_VISIBLE || m_state == XR_SESSION_STATE_FOCUSED;
        // Stays true from the first showing on, so the states synchronized, visible, synchronized
        // give `paused` as false, false, true.
        m_everShown |= shown;
        // Until the headset first shows the game it is starting, not paused.
        input.paused = m_everShown && !shown;
        if (m_running) {
            BeginFrame(input);
        } else {
            // Here no xrWaitFrame holds the loop back, and without the sleep it would spin.
            std::this_thread::sleep_for(IdleWait);
        }
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void OpenXrDevice::ReadEvents() {
    for (;;) {
        // Made anew for each call: the runtime overwrites the type with that of the event, and
        // xrPollEvent needs the buffer's own type again.
        XrEventDataBuffer event{XR_TYPE_EVENT_DATA_BUFFER};
        // An empty queue is a success code, so it ends the loop here and does not throw.
        if (CW_XR(xrPollEvent(m_instance, &event)) == XR_EVENT_UNAVAILABLE) return;
        switch (event.type) {
            case XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED:
                ChangeState(reinterpret_cast<const XrEventDataSessionStateChanged&>(event).state);
                break;
            case XR_TYPE_EVENT_DATA_INSTANCE_LOSS_PENDING:
                // Nothing more may be asked of it.
                LogWarning("The headset's runtime is going away; closing the game");
                m_gone = true;
                World::Current().RequestQuit();
                return;
            default: break;
        }
    }
}

// OpenXR lets a session begin only when it is ready and end only when it is stopping, so m_running
// changes here alone. A stopped session may become ready again, and is then begun anew.
void OpenXrDevice::ChangeState(XrSessionState state) {
    m_state = state;
    switch (state) {
        case XR_SESSION_STATE_READY: {
            const XrSessionBeginInfo begin{.type = XR_TYPE_SESSION_BEGIN_INFO,
                                           .primaryViewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO};
            CW_XR(xrBeginSession(m_session, &begin));
            m_running = true;
            break;
        }
        case XR_SESSION_STATE_STOPPING:
            CW_XR(xrEndSession(m_session));
            m_running = false;
            break;
        // m_gone is not set here, so events are still read while the game closes.
        case XR_SESSION_STATE_LOSS_PENDING: LogWarning("The headset has gone; closing the game"); [[fallthrough]];
        case XR_SESSION_STATE_EXITING: World::Current().RequestQuit(); break;
        default: break;
    }
}

// Leaves a frame open for Present to end. The order matters: xrWaitFrame tells when the coming
// picture will be seen, and the controllers and head are then read for that moment.
void OpenXrDevice::BeginFrame(DeviceInput& input) {
    const XrFrameWaitInfo wait{XR_TYPE_FRAME_WAIT_INFO};
    m_frame = {XR_TYPE_FRAME_STATE};
    CW_XR(xrWaitFrame(m_session, &wait, &m_frame));
    const XrFrameBeginInfo begin{XR_TYPE_FRAME_BEGIN_INFO};
    CW_XR(xrBeginFrame(m_session, &begin));
    m_frameBegun = true;

    m_controls->Read(m_session, m_floor, m_frame.predictedDisplayTime, input.controllers);
    XrSpaceLocation head{XR_TYPE_SPACE_LOCATION};
    CW_XR(xrLocateSpace(m_headSpace, m_floor, m_frame.predictedDisplayTime, &head));
    constexpr XrSpaceLocationFlags Valid =
        XR_SPACE_LOCATION_POSITION_VALID_BIT | XR_SPACE_LOCATION_ORIENTATION_VALID_BIT;
    constexpr XrSpaceLocationFlags Tracked =
        XR_SPACE_LOCATION_POSITION_TRACKED_BIT | XR_SPACE_LOCATION_ORIENTATION_TRACKED_BIT;
    // Without a valid position and orientation, `input.head` keeps the value it came in with.
    if ((head.locationFlags & Valid) == Valid) input.head = FromRuntime(head.pose);
    // A pose can be valid yet only estimated; this is true only while position and orientation are
    // both really tracked.
    input.tracked = (head.locationFlags & Tracked) == Tracked;
    // DrawEyes must cancel the very pose that the game was given, not a newer one.
    m_head = input.head;
}

void OpenXrDevice::Present() {
    if (m_gone) return;
    try {
        if (m_frameBegun) EndFrame();
        ShowMirror();
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// A begun frame is ended even with nothing to show, because the runtime expects an xrEndFrame for
// it; it then gets zero layers.
void OpenXrDevice::EndFrame() {
    m_frameBegun = false;
    std::array<XrCompositionLayerProjectionView, 2> views{};
    // Points at `views` before they are filled. DrawEyes writes into that same array, so it must
    // stay in place until xrEndFrame returns.
    const XrCompositionLayerProjection projection{.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION,
                                                  .space = m_floor,
                                                  .viewCount = static_cast<uint32_t>(views.size()),
                                                  .views = views.data()};
    const auto* layer = reinterpret_cast<const XrCompositionLayerBaseHeader*>(&projection);
    const bool drawn = m_frame.shouldRender && DrawEyes(views);
    const XrFrameEndInfo end{.type = XR_TYPE_FRAME_END_INFO,
                             .displayTime = m_frame.predictedDisplayTime,
                             .environmentBlendMode = m_blendMode,
                             .layerCount = drawn ? 1u : 0u,
                             .layers = &layer};
    CW_XR(xrEndFrame(m_session, &end));
}

// Gives up before any swapchain image is taken, so returning false leaves nothing to release. This
// happens when there is no main camera or the runtime cannot place both eyes.
bool OpenXrDevice::DrawEyes(std::array<XrCompositionLayerProjectionView, 2>& layerViews) {
    Camera* camera = Camera::Main();
    if (!camera) return false;
    std::array<XrView, 2> views;
    views.fill({XR_TYPE_VIEW});
    const XrViewLocateInfo locate{.type = XR_TYPE_VIEW_LOCATE_INFO,
                                  .viewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                  .displayTime = m_frame.predictedDisplayTime,
                                  .space = m_floor};
    XrViewState state{XR_TYPE_VIEW_STATE};
    uint32_t count = 0;
    CW_XR(xrLocateViews(m_session, &locate, &state, views.size(), &count, views.data()));
    constexpr XrViewStateFlags Placed = XR_VIEW_STATE_POSITION_VALID_BIT | XR_VIEW_STATE_ORIENTATION_VALID_BIT;
    if (count != views.size() || (state.viewStateFlags & Placed) != Placed) return false;

    // The camera follows the head in the world; each eye keeps its place beside the head.
    const Pose headInWorld = camera->Owner().WorldPose() * m_head.Inverse();
    for (size_t index = 0; index < m_eyes.size(); ++index) {
        Eye& eye = m_eyes[index];
        const XrView& view = views[index];
        // Left and down are negative both in the runtime's angles and in the renderer's tangents.
        const FieldOfView field{.left = std::tan(view.fov.angleLeft),
                                .right = std::tan(view.fov.angleRight),
                                .down = std::tan(view.fov.angleDown),
                                .up = std::tan(view.fov.angleUp)};
        // headInWorld takes tracking space to the world: the inverse cancels the head's pose,
        // leaving the eye's offset from the camera. With nothing turned, a head at x = 1 and an
        // eye at x = 1.03 put the eye 0.03 to the side of the camera.
        camera->RenderEye(headInWorld * FromRuntime(view.pose), field, *eye.picture);

        // Taken only after the drawing, so that the runtime's image is held just for the copy.
        // OpenXR requires the order acquire, wait, write, release; the wait lasts until the
        // runtime has finished reading the image.
        uint32_t image = 0;
        const XrSwapchainImageAcquireInfo acquire{XR_TYPE_SWAPCHAIN_IMAGE_ACQUIRE_INFO};
        CW_XR(xrAcquireSwapchainImage(eye.swapchain, &acquire, &image));
        const XrSwapchainImageWaitInfo wait{.type = XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO, .timeout = XR_INFINITE_DURATION};
        CW_XR(xrWaitSwapchainImage(eye.swapchain, &wait));
        // Texel for texel: the bits are already those of an sRGB image, and must not be encoded again.
        const IVec2 size = eye.Size();
        glCopyImageSubData(eye.picture->Name(), GL_TEXTURE_2D, 0, 0, 0, 0, eye.textures.at(image), GL_TEXTURE_2D, 0, 0,
                           0, 0, size.x, size.y, 1);
        const XrSwapchainImageReleaseInfo release{XR_TYPE_SWAPCHAIN_IMAGE_RELEASE_INFO};
        CW_XR(xrReleaseSwapchainImage(eye.swapchain, &release));

        // The runtime gets the same pose and angles that the picture was drawn with, so that it
        // can correct for later head movement.
        layerViews[index] = {.type = XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW,
                             .pose = view.pose,
                             .fov = view.fov,
                             .subImage = {eye.swapchain, {{0, 0}, {size.x, size.y}}, 0}};
    }
    return true;
}

void OpenXrDevice::ShowMirror() {
    if (!m_mirror) return;
    m_mirror->DropEvents();
    // The middle of the left eye, cut to the window's shape.
    const IVec2 window = m_mirror->Size(), eye = m_eyes[0].Size();
    const float aspect = static_cast<float>(window.x) / static_cast<float>(window.y);
    // Finds the largest part of the eye with the window's shape. For an eye of 2000 by 2000 and a
    // window of 1600 by 800 the aspect is 2, the candidates are 4000 and 1000, and the smaller of
    // each pair gives 2000 by 1000; the corner is then (0, 500).
    const IVec2 cut = glm::min(eye, IVec2(Vec2(eye.y * aspect, eye.x / aspect)));
    // Made again only when the cut changes size, as after the window is resized.
    if (!m_mirrorPicture || m_mirrorPicture->Size() != cut)
        m_mirrorPicture = std::make_unique<RenderTexture>(cut.x, cut.y);
    const IVec2 corner = (eye - cut) / 2;
    Service<Graphics>().Copy(*m_eyes[0].picture, {corner.x, corner.y, cut.x, cut.y}, *m_mirrorPicture, {0, 0});
    m_mirror->Show(*m_mirrorPicture);
}

// Does nothing without focus, since OpenXR gives haptics only to the focused session.
void OpenXrDevice::Vibrate(Side side, float frequency, float amplitude) {
    if (m_gone || !m_running || m_state != XR_SESSION_STATE_FOCUSED) return;
    try {
        m_controls->Vibrate(m_session, side, frequency, amplitude);
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// m_foveation is null when the runtime lacks the extensions, and the level is then ignored.
void OpenXrDevice::SetFoveation(Foveation level) {
    if (m_gone || !m_foveation) return;
    try {
        m_foveation->Apply(level);
    } catch (const std::exception& error) {
        Fail(error);
    }
}

// A CallFailure that counts as a loss is logged as a warning, any other exception as an error.
// Quitting is only a request, so the game may still call this device; m_gone is what stops those
// calls.
void OpenXrDevice::Fail(const std::exception& error) {
    const auto* failure = dynamic_cast<const CallFailure*>(&error);
    if (failure && failure->IsLoss()) {
        LogWarning("The headset's runtime has gone ({}); closing the game", error.what());
    } else {
        LogError("The headset failed: {}; closing the game", error.what());
    }
    m_gone = true;
    World::Current().RequestQuit();
}

}  // namespace

// A Failure returned by Start and a CallFailure thrown by it both reach the caller as a Failure,
// and the device's destructor frees whatever was made. Other exceptions pass through.
Result<std::unique_ptr<HeadsetDevice>> OpenRuntimeHeadset(Window* mirror) {
    auto device = std::make_unique<OpenXrDevice>(mirror);
    try {
        if (auto started = device->Start(); !started) return started.GetError();
    } catch (const CallFailure& failure) {
        return Failure("the headset's runtime would not start: {}", failure.what());
    }
    return std::unique_ptr<HeadsetDevice>(std::move(device));
}

}  // namespace cw
