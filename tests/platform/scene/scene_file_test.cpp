/*
 * Loads small YAML scenes into a TestWorld and checks the objects that come out, mostly through
 * Gadget, a component whose fields cover text, an enum, a list of structs, references and an
 * event. Once it is registered, scene text reaches its fields and operations by the names that
 * Describe gives them. Templates, bound calls, rejected input and held loads are tried in turn,
 * and the last test checks what a new parent does to an object's pose.
 */
#include "platform/scene/template.h"
#include "support/test_world.h"

namespace cw {
namespace {

using testing::HasSubstr;

class Gadget : public Component {
public:
    enum class Mood { CALM, WILD };

    struct Stop {
        float time = 0;
        Color color;
        static void Describe(TypeInfo<Stop>& type) { type.Field("time", &Stop::time).Field("color", &Stop::color); }
    };

    std::string Label;
    Mood CurrentMood = Mood::CALM;
    std::vector<Stop> Stops;
    Ref<Gadget> Partner;
    Ref<Object> Target;
    Event<std::string> OnUsed;

    // Scene text uses these strings, which need not match the members: Mood sets CurrentMood.
    // Renaming one breaks the scenes below and the error messages expected further down.
    static void Describe(TypeInfo<Gadget>& type) {
        type.Field("Label", &Gadget::Label)
            .Field("Mood", &Gadget::CurrentMood)
            .Field("Stops", &Gadget::Stops)
            .Field("Partner", &Gadget::Partner)
            .Field("Target", &Gadget::Target)
            .Field("OnUsed", &Gadget::OnUsed)
            .Operation("Relabel", &Gadget::Relabel)
            .Operation("Pair", &Gadget::Pair);
    }

    void Relabel(const std::string& label) { Label = label; }
    void Pair(Gadget* partner) { Partner = partner; }
};
REGISTER_COMPONENT(Gadget);

TEST(SceneFile, TemplatesTakeParametersOverridesAndReferencesFromOutside) {
    TestWorld world;
    world.AddAsset("templates/lamp.yaml", R"(
        parameters: { label: plain, target: ~ }
        name: Lamp
        components: { Gadget: { Label: "${label} lamp", Target: $target, Partner: /Bulb } }
        children: [{ name: Bulb, position: [0, 2, 0], components: { Gadget: { Label: bulb, Partner: / } } }])");
    // A path in `with` belongs to the scene, so /Street is found there and not inside the lamp.
    // The override lands inside the template, where a single slash starts at the lamp itself, so
    // it takes //Post to reach the scene.
    world.Load(R"(
        - name: Street
          layer: UI
          rotation: [0, 90, 0]
          children:
            - template: lamp
              position: [0, 0, 3]
              with: { label: red, target: /Street }
              overrides:
                Bulb: { components: { Gadget: { Mood: WILD, Stops: [{ time: 2, color: "#ff0000" }], Target: //Post } } }
        - { name: Post, repeat: { count: 1 } }
        - { tag: Fence, repeat: { count: 3, offset: [2, 0, 0] }, copies: [{}, { position: [0, 0, 5] }] })");

    const Gadget& lamp = world["Lamp"].Require<Gadget>();
    const Gadget& bulb = world["Bulb"].Require<Gadget>();
    EXPECT_EQ(lamp.Label, "red lamp");
    EXPECT_EQ(lamp.Target, &world["Street"]);
    EXPECT_EQ(lamp.Partner, &bulb);
    EXPECT_EQ(bulb.Partner, &lamp);
    EXPECT_EQ(bulb.Target, &world["Post"]);
    EXPECT_EQ(bulb.Label, "bulb");
    EXPECT_EQ(bulb.CurrentMood, Gadget::Mood::WILD);
    EXPECT_EQ(bulb.Stops.at(0).color, (Color{1, 0, 0}));
    EXPECT_EQ(bulb.Owner().GetLayer(), Layer::Named("UI"));
    // Street's quarter turn about Y carries the lamp's offset (0, 0, 3) to (3, 0, 0), and Bulb
    // adds 2 upwards.
    EXPECT_THAT(bulb.Owner().Position(), IsNear(Vec3(3, 2, 0), 1e-5f));
    // Two copies of three make six fences, copy by copy. Index 5 is the third of the second copy:
    // 2 * (2, 0, 0) + (0, 0, 5).
    EXPECT_EQ(FindTagged("Fence").at(5)->Position(), Vec3(4, 0, 5));
    EXPECT_EQ((*LoadAsset<Template>("lamp"))->Instantiate().Require<Gadget>().Label, "plain lamp");
}

TEST(SceneFile, ControlsCallTheOperationsTheyAreBoundTo) {
    TestWorld world;
    // Relabel has no `with`, so its argument is the string passed to Raise. The other two calls
    // bring their own argument, which is used instead.
    world.Load(R"(
        - { name: Sign, components: { Gadget: } }
        - name: Switch
          components:
            Gadget:
              OnUsed:
                - { call: Gadget.Relabel }
                - { target: ., call: Gadget.Pair, with: /Sign }
                - { target: /Sign, call: Object.SetActive, with: false })");
    const Gadget& control = world["Switch"].Require<Gadget>();
    control.OnUsed.Raise("open");
    EXPECT_EQ(control.Partner->Label, "open");
    EXPECT_FALSE(world["Sign"].IsActive());
}

TEST(SceneFile, AMistakeIsReportedWithFileAndLineAndLeavesTheOldScene) {
    TestWorld world;
    world.AddAsset("templates/loop.yaml", "template: loop");
    world.Load("- name: Old");
    const std::pair<std::string, std::string> cases[] = {
        {"components: { Gizmo: }", "scenes/Bad.yaml:2: unknown component type 'Gizmo'"},
        {"components: { Gadget: { Lable: x } }", "scenes/Bad.yaml:2: Gadget has no field 'Lable'"},
        {"components: { Gadget: { Mood: SAD } }", "scenes/Bad.yaml:2: 'SAD' is not one of: CALM, WILD"},
        {"components: { Gadget: { Target: Nobody } }", "scenes/Bad.yaml:2: 'Nobody' leads nowhere"},
        {"components: { Gadget: { OnUsed: { call: Gadget.Fly } } }", "scenes/Bad.yaml:2: Gadget has no operation"},
        {"postion: [1, 2, 3]", "scenes/Bad.yaml:2: unknown key 'postion'"},
        {"position: [1, 2]", "scenes/Bad.yaml:2: expected 3 numbers"},
        {"layer: Attic", "scenes/Bad.yaml:2: unknown layer"},
        {"template: nothing", "scenes/Bad.yaml:2: there is no asset"},
        {"template: loop", "templates/loop.yaml:1: the template contains itself"},
        {"scale: [1", "scenes/Bad.yaml:"},
    };
    for (const auto& [line, message] : cases) {
        world.AddAsset("scenes/Bad.yaml", "- name: New\n  " + line);
        const Result<void> loaded = Service<SceneLoader>().LoadNow("Bad");
        ASSERT_FALSE(loaded) << line;
        EXPECT_THAT(loaded.Message(), HasSubstr(message));
        EXPECT_TRUE(FindNamed("Old") && !FindNamed("New"));
    }
    EXPECT_FALSE(Service<SceneLoader>().Exists("../layers"));
}

TEST(SceneFile, AHeldLoadWaitsForLeaveAndAnAdditiveOneKeepsTheActiveScene) {
    TestWorld world;
    world.AddAsset("scenes/Level.yaml", "- name: Wall");
    world.AddAsset("scenes/Extra.yaml", "- name: Crate");
    world.Load("- name: Old");
    const auto load = Service<SceneLoader>().Load("Level");
    load->allowActivation = false;
    // This load is not held itself, yet it waits behind the one that is: Crate is still missing
    // after five steps. Level must replace Old before Extra is added, or Crate would not stand
    // beside Wall at the end.
    Service<SceneLoader>().Load("Extra", LoadMode::Additive);
    world.Step(5);
    EXPECT_EQ(load->Progress(), SceneLoad::HeldProgress);
    EXPECT_TRUE(FindNamed("Old") && !FindNamed("Wall") && !FindNamed("Crate"));

    load->allowActivation = true;
    world.Step(2);
    EXPECT_TRUE(!FindNamed("Old") && FindNamed("Wall") && FindNamed("Crate"));
    EXPECT_EQ(world->ActiveSceneName(), "Level");
}

TEST(Transform, ANewParentKeepsTheWorldPoseAndScale) {
    TestWorld world;
    world.Load(R"(
        - { name: Hand, position: [1, 2, 3], rotation: [20, 130, -40], scale: 0.5 }
        - { name: Tool, position: [4, 0, 1], rotation: [75, 10, 200], scale: 2 })");
    Object& tool = world["Tool"];
    // The local values have to change for the world ones to stay: under a hand of scale 0.5, a
    // tool of scale 2 needs a local scale of 4.
    tool.SetParent(&world["Hand"]);
    EXPECT_THAT(tool.Position(), IsNear(Vec3(4, 0, 1), 1e-4f));
    EXPECT_THAT(EulerAngles(tool.Rotation()), IsNear(Vec3(75, 10, 200), 1e-2f));
    EXPECT_THAT(tool.WorldScale(), IsNear(Vec3(2), 1e-5f));
    // Translate moves along the hand's own axes. Turning world up by the inverse rotation cancels
    // that, so the hand rises by one in the world and takes the tool from (4, 0, 1) to (4, 1, 1).
    world["Hand"].Translate(glm::conjugate(world["Hand"].Rotation()) * Axis::Up);
    EXPECT_THAT(tool.Position(), IsNear(Vec3(4, 1, 1), 1e-4f));
}

}  // namespace
}  // namespace cw
