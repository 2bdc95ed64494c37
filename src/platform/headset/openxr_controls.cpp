/*
 * Maps several kinds of controller onto one set of actions and turns their state into the game's
 * controller input. One action serves both hands, which are told apart by the hand's path, and
 * tables say which physical control feeds which action. The order of calls matters: construction
 * creates the actions and suggests bindings, Attach ties them to a session and makes the spaces
 * that locate the hands, and only then can Read and Vibrate work. Failures there throw, except
 * that a controller whose paths the runtime rejects is passed over with a warning.
 */
#include "platform/headset/openxr_controls.h"

#include <cstring>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace cw::OpenXr {
namespace {

/// A motor's own frequency at 1, in hertz: that at which haptic clips are sampled.
constexpr float HighestHertz = 320;
/// Set anew in every frame, so a little longer than one, that no frame goes still.
constexpr XrDuration VibrationNanoseconds = 30'000'000;

// The action must be one of the names listed in SuggestBindings. A null onlySide binds the path on
// both hands.
struct Binding {
    const char* action;  ///< "pose", "trigger", ...
    const char* path;    ///< Below "/user/hand/left" or "/user/hand/right".
    const char* onlySide = nullptr;
};

// One kind of controller, by its OpenXR interaction profile, with what its parts do.
struct Profile {
    const char* path;
    std::vector<Binding> bindings;
};

// Shared by all the profiles below. It must stay above them, since With reads it while they are
// being built at start-up, in the order of their definition.
const std::vector<Binding> Aiming{{"pose", "/input/aim/pose"}, {"haptic", "/output/haptic"}};

// Adds the aim pose and the motor to a controller's own bindings, so that no profile can go
// without them.
std::vector<Binding> With(std::vector<Binding> own) {
    own.insert(own.end(), Aiming.begin(), Aiming.end());
    return own;
}

// An action that a profile leaves out is inactive on that controller and reads as 0 or not
// pressed: the simple controller has no grip and no stick.
const Profile Profiles[] = {
    {"/interaction_profiles/oculus/touch_controller", With({{"trigger", "/input/trigger/value"},
                                                            {"grip", "/input/squeeze/value"},
                                                            {"one", "/input/x/click", "left"},
                                                            {"two", "/input/y/click", "left"},
                                                            {"menu", "/input/menu/click", "left"},
                                                            {"one", "/input/a/click", "right"},
                                                            {"two", "/input/b/click", "right"},
                                                            {"stick", "/input/thumbstick"},
                                                            {"stick_press", "/input/thumbstick/click"}})},
    // Without a menu button, the left hand's second button brings out the phone.
    {"/interaction_profiles/valve/index_controller", With({{"trigger", "/input/trigger/value"},
                                                           {"grip", "/input/squeeze/value"},
                                                           {"one", "/input/a/click"},
                                                           {"two", "/input/b/click", "right"},
                                                           {"menu", "/input/b/click", "left"},
                                                           {"stick", "/input/thumbstick"},
                                                           {"stick_press", "/input/thumbstick/click"}})},
    {"/interaction_profiles/htc/vive_controller", With({{"trigger", "/input/trigger/value"},
                                                        {"grip", "/input/squeeze/click"},
                                                        {"menu", "/input/menu/click"},
                                                        {"stick", "/input/trackpad"},
                                                        {"one", "/input/trackpad/click"}})},
    {"/interaction_profiles/microsoft/motion_controller", With({{"trigger", "/input/trigger/value"},
                                                                {"grip", "/input/squeeze/click"},
                                                                {"menu", "/input/menu/click"},
                                                                {"stick", "/input/thumbstick"},
                                                                {"stick_press", "/input/thumbstick/click"},
                                                                {"one", "/input/trackpad/click"}})},
    {"/interaction_profiles/khr/simple_controller",
     With({{"trigger", "/input/select/click"}, {"menu", "/input/menu/click"}})},
};

// Throws if the text is not a well-formed path, so XR_NULL_PATH is not handed back for a failure.
XrPath ToPath(XrInstance instance, const std::string& text) {
    XrPath path = XR_NULL_PATH;
    CW_XR(xrStringToPath(instance, text.c_str(), &path));
    return path;
}

// Used both to build paths and to compare with onlySide, so the words must be the same as in the
// profiles.
const char* SideName(Side side) {
    return side == Side::Left ? "left" : "right";
}

}  // namespace

Controls::Controls(XrInstance instance) {
    XrActionSetCreateInfo info{.type = XR_TYPE_ACTION_SET_CREATE_INFO, .priority = 0};
    // The names are copied into arrays of fixed size inside the structure, so they must stay
    // short. The first is an identifier, for which OpenXR allows no capitals or spaces; the
    // localized one may be shown to the player.
    std::strcpy(info.actionSetName, "painting");
    std::strcpy(info.localizedActionSetName, "Painting");
    CW_XR(xrCreateActionSet(instance, &info, &m_set));
    // Make hands these paths to the runtime, so they must be filled in before the first action is
    // made.
    for (const Side side : BothSides) m_hands[side] = ToPath(instance, std::string("/user/hand/") + SideName(side));

    m_pose = Make("pose", "Hand", XR_ACTION_TYPE_POSE_INPUT);
    m_trigger = Make("trigger", "Spray", XR_ACTION_TYPE_FLOAT_INPUT);
    m_grip = Make("grip", "Grab", XR_ACTION_TYPE_FLOAT_INPUT);
    m_one = Make("one", "Button one", XR_ACTION_TYPE_BOOLEAN_INPUT);
    m_two = Make("two", "Button two", XR_ACTION_TYPE_BOOLEAN_INPUT);
    m_menu = Make("menu", "Phone", XR_ACTION_TYPE_BOOLEAN_INPUT);
    m_stick = Make("stick", "Stick", XR_ACTION_TYPE_VECTOR2F_INPUT);
    m_stickPress = Make("stick_press", "Stick press", XR_ACTION_TYPE_BOOLEAN_INPUT);
    m_haptic = Make("haptic", "Buzz", XR_ACTION_TYPE_VIBRATION_OUTPUT);
    // Comes last, as it pairs the finished action handles with their names.
    SuggestBindings(instance);
}

Controls::~Controls() {
    // Its actions and action spaces go with it.
    if (m_set) xrDestroyActionSet(m_set);
}

// Creates one action for both hands. Naming both hand paths here is what lets Read and Vibrate ask
// for one hand at a time.
XrAction Controls::Make(const char* name, const char* shownName, XrActionType type) {
    XrActionCreateInfo info{.type = XR_TYPE_ACTION_CREATE_INFO,
                            .actionType = type,
                            .countSubactionPaths = 2,
                            .subactionPaths = &m_hands.left};
    // The runtime reads two paths starting at the left one, so the right one must follow it
    // directly, with no padding and no further member.
    static_assert(sizeof(PerSide<XrPath>) == 2 * sizeof(XrPath));
    std::strcpy(info.actionName, name);
    std::strcpy(info.localizedActionName, shownName);
    XrAction action = XR_NULL_HANDLE;
    CW_XR(xrCreateAction(m_set, &info, &action));
    return action;
}

// Offers the runtime the bindings of every profile; it picks those that fit the controllers in
// use. This has to happen before Attach, after which OpenXR accepts no more suggestions.
void Controls::SuggestBindings(XrInstance instance) {
    const std::pair<const char*, XrAction> actions[] = {
        {"pose", m_pose},   {"trigger", m_trigger}, {"grip", m_grip},
        {"one", m_one},     {"two", m_two},         {"menu", m_menu},
        {"stick", m_stick}, {"haptic", m_haptic},   {"stick_press", m_stickPress}};
    for (const Profile& profile : Profiles) {
        std::vector<XrActionSuggestedBinding> suggested;
        for (const Binding& binding : profile.bindings) {
            // The result of the search is used without a check, so a new action name in the
            // profiles needs its entry in the list above.
            const XrAction action =
                std::ranges::find(actions, std::string_view(binding.action), &std::pair<const char*, XrAction>::first)
                    ->second;
            for (const Side side : BothSides) {
                // A binding without a side gives two suggestions, one for each hand;
                // "/input/x/click" is for the left hand and gives just
                // "/user/hand/left/input/x/click".
                if (binding.onlySide && std::strcmp(binding.onlySide, SideName(side)) != 0) continue;
                const std::string path = std::string("/user/hand/") + SideName(side) + binding.path;
                suggested.push_back({action, ToPath(instance, path)});
            }
        }
        const XrInteractionProfileSuggestedBinding info{
            .type = XR_TYPE_INTERACTION_PROFILE_SUGGESTED_BINDING,
            .interactionProfile = ToPath(instance, profile.path),
            .countSuggestedBindings = static_cast<uint32_t>(suggested.size()),
            .suggestedBindings = suggested.data()};
        // A runtime that takes a path amiss drops that controller alone; the others still play.
        const XrResult result = xrSuggestInteractionProfileBindings(instance, &info);
        // These two results concern the paths of this profile. Any other failure throws in the
        // branch below and ends the construction.
        if (result == XR_ERROR_PATH_UNSUPPORTED || result == XR_ERROR_PATH_INVALID) {
            LogWarning("The headset's runtime takes no controls for {}", profile.path);
        } else {
            CW_XR(result);
        }
    }
}

// To be called once for a session, before the first Read. OpenXR lets action sets be attached to a
// session a single time, and they cannot be changed afterwards.
void Controls::Attach(XrSession session) {
    for (const Side side : BothSides) {
        // The one pose action yields a space for each hand, chosen by the subaction path. The
        // identity pose adds no offset, so the space lies exactly where the controller aims.
        const XrActionSpaceCreateInfo info{.type = XR_TYPE_ACTION_SPACE_CREATE_INFO,
                                           .action = m_pose,
                                           .subactionPath = m_hands[side],
                                           .poseInActionSpace = {{0, 0, 0, 1}, {0, 0, 0}}};
        CW_XR(xrCreateActionSpace(session, &info, &m_spaces[side]));
    }
    const XrSessionActionSetsAttachInfo info{
        .type = XR_TYPE_SESSION_ACTION_SETS_ATTACH_INFO, .countActionSets = 1, .actionSets = &m_set};
    CW_XR(xrAttachSessionActionSets(session, &info));
}

// Updates both hands in place. What the runtime cannot tell falls back to rest, but the pose keeps
// its earlier value, so the array has to hold the previous frame's input.
void Controls::Read(XrSession session, XrSpace space, XrTime time, PerSide<ControllerInput>& controllers) {
    // The null path stands for no restriction, so both hands are synced at once.
    const XrActiveActionSet active{m_set, XR_NULL_PATH};
    const XrActionsSyncInfo sync{
        .type = XR_TYPE_ACTIONS_SYNC_INFO, .countActiveActionSets = 1, .activeActionSets = &active};
    // Unfocused, the runtime keeps the controllers to itself, and nothing stays held down.
    if (CW_XR(xrSyncActions(session, &sync)) == XR_SESSION_NOT_FOCUSED) {
        for (const Side side : BothSides) {
            // Only the connection and the pose survive; buttons, stick and velocities take their
            // defaults. The result is a kind of success, so it arrives here and does not throw.
            controllers[side] = {.connected = controllers[side].connected, .pose = controllers[side].pose};
        }
        return;
    }

    for (const Side side : BothSides) {
        ControllerInput& controller = controllers[side];
        // A template that already names the hand; each query copies it and fills in its own
        // action.
        const XrActionStateGetInfo get{.type = XR_TYPE_ACTION_STATE_GET_INFO, .subactionPath = m_hands[side]};
        // Also serves controls that merely click, such as the grip with "/input/squeeze/click":
        // the runtime converts a boolean source to 0 or 1 for a float action.
        const auto value = [&](XrAction action) {
            XrActionStateGetInfo info = get;
            info.action = action;
            XrActionStateFloat state{.type = XR_TYPE_ACTION_STATE_FLOAT};
            CW_XR(xrGetActionStateFloat(session, &info, &state));
            return state.isActive ? state.currentState : 0.0f;
        };
        const auto button = [&](XrAction action) {
            XrActionStateGetInfo info = get;
            info.action = action;
            XrActionStateBoolean state{.type = XR_TYPE_ACTION_STATE_BOOLEAN};
            CW_XR(xrGetActionStateBoolean(session, &info, &state));
            return state.isActive && state.currentState;
        };

        XrActionStateGetInfo poseInfo = get;
        poseInfo.action = m_pose;
        XrActionStatePose pose{.type = XR_TYPE_ACTION_STATE_POSE};
        CW_XR(xrGetActionStatePose(session, &poseInfo, &pose));
        // The pose is bound in every profile, so its being active serves as the sign that this
        // hand has a controller.
        controller.connected = pose.isActive;

        XrActionStateGetInfo stickInfo = get;
        stickInfo.action = m_stick;
        XrActionStateVector2f stick{.type = XR_TYPE_ACTION_STATE_VECTOR2F};
        CW_XR(xrGetActionStateVector2f(session, &stickInfo, &stick));
        controller.stick = stick.isActive ? Vec2(stick.currentState.x, stick.currentState.y) : Vec2();

        controller.trigger = value(m_trigger);
        controller.grip = value(m_grip);
        controller.one = button(m_one);
        controller.two = button(m_two);
        controller.menu = button(m_menu);
        controller.stickPressed = button(m_stickPress);

        XrSpaceVelocity velocity{.type = XR_TYPE_SPACE_VELOCITY};
        // The velocity is chained to the location, so that one call fills in both for the same
        // moment.
        XrSpaceLocation location{.type = XR_TYPE_SPACE_LOCATION, .next = &velocity};
        CW_XR(xrLocateSpace(m_spaces[side], space, time, &location));
        constexpr XrSpaceLocationFlags Placed =
            XR_SPACE_LOCATION_POSITION_VALID_BIT | XR_SPACE_LOCATION_ORIENTATION_VALID_BIT;
        // Both parts must be valid, or the hand would jump to a meaningless place; otherwise it
        // stays at its last pose. The velocities below are judged by their own flags and drop to
        // zero when unknown.
        if ((location.locationFlags & Placed) == Placed) controller.pose = FromRuntime(location.pose);
        controller.velocity =
            velocity.velocityFlags & XR_SPACE_VELOCITY_LINEAR_VALID_BIT ? FromRuntime(velocity.linearVelocity) : Vec3();
        controller.angularVelocity = velocity.velocityFlags & XR_SPACE_VELOCITY_ANGULAR_VALID_BIT
                                         ? AxialFromRuntime(velocity.angularVelocity)
                                         : Vec3();
    }
}

// Starts, renews or stops one hand's motor. Each effect is short, so a lasting vibration needs
// this call again in every frame.
void Controls::Vibrate(XrSession session, Side side, float frequency, float amplitude) {
    const XrHapticActionInfo info{
        .type = XR_TYPE_HAPTIC_ACTION_INFO, .action = m_haptic, .subactionPath = m_hands[side]};
    if (amplitude <= 0) {
        // The stop is sent once, when the amplitude first drops to 0; further calls at 0 find the
        // flag cleared and ask nothing of the runtime.
        if (std::exchange(m_vibrating[side], false)) CW_XR(xrStopHapticFeedback(session, &info));
        return;
    }
    m_vibrating[side] = true;
    // A frequency of 0.5 becomes 160 hertz, while 0 leaves the choice to the runtime. The
    // amplitude is capped because OpenXR takes values up to 1.
    const XrHapticVibration vibration{.type = XR_TYPE_HAPTIC_VIBRATION,
                                      .duration = VibrationNanoseconds,
                                      .frequency = frequency > 0 ? frequency * HighestHertz : XR_FREQUENCY_UNSPECIFIED,
                                      .amplitude = std::min(amplitude, 1.0f)};
    // The call takes the header that all haptic structures begin with and tells them apart by
    // their type field, hence the cast.
    CW_XR(xrApplyHapticFeedback(session, &info, reinterpret_cast<const XrHapticBaseHeader*>(&vibration)));
}

}  // namespace cw::OpenXr
