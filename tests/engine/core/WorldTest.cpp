/*
 * Steps an engine on the headless backend and checks what happens to game objects and components
 * as they are created, switched, destroyed, reparented and carried across scene loads. Probe
 * components append "tag:callback" strings to one shared trace, and the lifecycle tests compare it
 * with an exact expected sequence. Creation and activation act at once, while destruction and
 * scene loads wait for the end of the next step, so tests look at the state on both sides of Step.
 * The fixture gives each test a new engine and an empty trace.
 */
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tf::engine;

namespace {

// Shared by the probes of all tests here; SetUp must empty it, or entries from an earlier test
// would show up in the exact comparisons.
std::vector<std::string> trace;

struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t) : tag(std::move(t)) {}
    void Awake() override { trace.push_back(tag + ":Awake"); }
    void OnEnable() override { trace.push_back(tag + ":OnEnable"); }
    void Start() override { trace.push_back(tag + ":Start"); }
    void Update() override { trace.push_back(tag + ":Update"); }
    void OnDisable() override { trace.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { trace.push_back(tag + ":OnDestroy"); }
};

struct Spawner : Component {
    void Update() override {
        if (!spawned) {
            // Without this flag each frame would add another child, and its entries would mix with
            // those of the first.
            spawned = true;
            GameObject::Create("child")->AddComponent<Probe>("late");
        }
    }
    bool spawned = false;
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    Engine engine{std::make_unique<HeadlessBackend>()};
};

TEST_F(WorldTest, LifecycleRunsInOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // step.
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    engine.Step();
    go->SetActive(false);
    go->SetActive(true);
    // Destroy only marks the object: it still gets its Update in the following step, then
    // OnDisable and OnDestroy. Switching it off and on before that adds a disable and an enable,
    // but no second Awake or Start.
    Destroy(go);
    engine.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable",
                                               "a:OnEnable", "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(WorldTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    engine.Step();
    // A component born during Update is awake at once but is not started or updated in that frame.
    // The second step adds Start at index 2 and Update at index 3.
    EXPECT_EQ(trace, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    engine.Step();
    EXPECT_EQ(trace.back(), "late:Update");
    EXPECT_EQ(trace[2], "late:Start");
}

TEST_F(WorldTest, RefIsEmptyAfterDestructionAndSlotReuseDoesNotRevive) {
    auto* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Ref<Probe> probe(go->AddComponent<Probe>("a"));
    Destroy(go);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe);
    // The new object may take the slot that "a" gave up; the old reference must stay empty and not
    // point to "b".
    auto* other = GameObject::Create("b");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(WorldTest, DeactivatingParentDisablesChildrenAndFindSeesInactiveOnlyWhenAsked) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->GetTransform());
    child->AddComponent<Probe>("c");
    parent->SetActive(false);
    // The parent's switch leaves the child's own flag alone, so the child is active by itself but
    // not in the hierarchy, and its components are disabled.
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(trace.back(), "c:OnDisable");
    EXPECT_EQ(engine.world.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(engine.world.FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(WorldTest, ComponentAddedToInactiveObjectAwakesWhenActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    // On an inactive object even Awake is put off, so the trace stays empty until activation runs
    // both callbacks.
    go->AddComponent<Probe>("a");
    EXPECT_TRUE(trace.empty());
    go->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
}

TEST_F(WorldTest, DestroyingParentDestroysChildrenFirst) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("p");
    auto* child = GameObject::Create("child", &parent->GetTransform());
    child->AddComponent<Probe>("c");
    Ref<GameObject> childRef(child);
    // Drops the Awake and OnEnable entries from the setup, so the expected list begins with the
    // step.
    trace.clear();
    Destroy(parent);
    engine.Step();
    EXPECT_FALSE(childRef);
    // Start and Update go parent first, the teardown child first. The whole tree is disabled
    // before the first OnDestroy runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"p:Start", "c:Start", "p:Update", "c:Update", "c:OnDisable",
                                               "p:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
}

TEST_F(WorldTest, TransformKeepsWorldPositionWhenReparented) {
    auto* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto* child = GameObject::Create("child");
    child->GetTransform().SetPosition({10, 4, 0});
    // Passing true keeps the world position, so local values are worked out anew: the offset from
    // the parent is (0, 4), undoing the 90 degree turn gives (4, 0), and dividing by the scale of
    // 2 gives (2, 0).
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    Vec3 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    Vec3 local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);

    auto* other = GameObject::Create("other");
    other->GetTransform().SetLocalPosition({1, 0, 0});
    // Passing false keeps the local values instead: (1, 0) scaled by 2 and turned by 90 degrees is
    // (0, 2), so the world position becomes (10, 2). Moving the parent to the origin then takes x
    // to 0.
    other->GetTransform().SetParent(&parent->GetTransform(), false);
    EXPECT_NEAR(other->GetTransform().Position().y, 2, 1e-4);
    parent->GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(other->GetTransform().Position().x, 0, 1e-4);
}

TEST_F(WorldTest, SceneLoadKeepsPersistentObjects) {
    // Starts at a value no scene has, so a callback that never came cannot pass for scene 0.
    int unloaded = -1;
    engine.scenes.onSceneUnloaded.Add([&](int index) { unloaded = index; });
    engine.scenes.Register("first", [] { GameObject::Create("scenic"); });
    engine.scenes.Register("second", [] { GameObject::Create("second"); });
    engine.scenes.LoadScene("first");
    engine.Step();
    // Indices follow the order of registration: "first" is 0 and "second" is 1, which is why
    // LoadScene(1) below loads "second".
    EXPECT_EQ(engine.scenes.ActiveSceneIndex(), 0);
    auto* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    Ref<GameObject> scenic(engine.world.Find("scenic"));
    engine.scenes.LoadScene(1);
    EXPECT_TRUE(scenic) << "loads happen at the end of the frame";
    engine.Step();
    EXPECT_FALSE(scenic);
    EXPECT_EQ(unloaded, 0);
    EXPECT_EQ(engine.scenes.ActiveSceneName(), "second");
    EXPECT_NE(engine.world.Find("keeper"), nullptr);
    EXPECT_NE(engine.world.Find("second"), nullptr);
}

} // namespace
