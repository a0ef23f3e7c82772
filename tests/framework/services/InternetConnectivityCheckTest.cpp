/*
 * Runs the connectivity checker against small local servers and checks when it reports the device
 * as online and when it tells the player otherwise. Each test builds a checker with its own
 * address, steps frames until the request under way is answered, then reads the availability, the
 * number of requests the server saw and the state of the confirmation panel.
 */
#include "framework/services/InternetConnectivityCheck.h"

#include "engine/core/GameObject.h"
#include "framework/ui/PanelLayouts.h"
#include "framework/ui/PanelTestScene.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace tf {
namespace {

using testing::LocalHttpServer;

// A checker in a scene with a confirmation panel, as the menu has.
class InternetConnectivityCheckTest : public testing::PanelTestScene {
protected:
    // The settings and the panel are put in place before the component is added, so its first
    // check already finds both.
    InternetConnectivityCheck& Checker(const std::string& address, float timeout = 2) {
        InternetConnectivityCheck::Configured() = {address, 60, timeout};
        panel = PanelLayouts::BuildConfirmationPanel(*canvas);
        return *engine::GameObject::Create("Checker")->AddComponent<InternetConnectivityCheck>();
    }
    // Frames until the check under way has its answer, for at most two seconds.
    void UntilAnswered(InternetConnectivityCheck& checker) {
        // The first frame gets the check going; without it the loop would see nothing pending and
        // end at once.
        engine.Step();
        for (int frame = 0; frame < 120 && checker.IsWaitingResponse(); ++frame) {
            engine.Step();
            // The answer arrives in real time while frames take almost none, so each pass has to
            // pause for the server.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_FALSE(checker.IsWaitingResponse());
    }

    ConfirmationPanel* panel = nullptr;
};

TEST_F(InternetConnectivityCheckTest, AServerThatAnswersMeansOnlineFromTheFirstFrame) {
    LocalHttpServer server;
    InternetConnectivityCheck& checker = Checker(server.Address());
    EXPECT_FALSE(checker.IsAvailable()) << "false until the first answer";
    UntilAnswered(checker);
    EXPECT_TRUE(checker.IsAvailable());
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_FALSE(panel->IsOpen());
    // Half of the 60 second period set by the fixture, so a second request by now would be one too
    // many.
    Seconds(30);
    EXPECT_EQ(server.Requests(), 1) << "the next check comes after the period";
}

TEST_F(InternetConnectivityCheckTest, AnErrorStatusCountsAsOffline) {
    // The server is reached and does answer, but with status 503, so an answer alone is not enough
    // to count as online.
    LocalHttpServer server(503);
    InternetConnectivityCheck& checker = Checker(server.Address());
    UntilAnswered(checker);
    EXPECT_FALSE(checker.IsAvailable());
}

TEST_F(InternetConnectivityCheckTest, OfflineThePlayerIsToldOnceARun) {
    InternetConnectivityCheck& checker = Checker(LocalHttpServer::ClosedPortAddress());
    UntilAnswered(checker);
    EXPECT_FALSE(checker.IsAvailable());
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->Title->text, "Oops!");
    EXPECT_EQ(panel->Description->text, InternetConnectivityCheck::OfflineText);
    // Closed by hand so that a second message after the retry would be seen as the panel opening
    // again.
    panel->Close();

    Seconds(InternetConnectivityCheck::RetrySeconds + 0.5f);
    EXPECT_FALSE(checker.IsAvailable()) << "asks again";
    UntilAnswered(checker);
    EXPECT_FALSE(panel->IsOpen()) << "the later failures say nothing";
}

TEST_F(InternetConnectivityCheckTest, AskingWhileACheckIsUnderWayStartsNoSecondOne) {
    // The 300 ms delay keeps the first check open while the loop below asks five more times; the
    // request count at the end proves that none of them reached the server.
    LocalHttpServer slow(204, std::chrono::milliseconds(300));
    InternetConnectivityCheck& checker = Checker(slow.Address());
    engine.Step();
    ASSERT_TRUE(checker.IsWaitingResponse());
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(checker.IsAvailable());
        checker.StartPing();
        engine.Step();
    }
    UntilAnswered(checker);
    EXPECT_TRUE(checker.IsAvailable());
    EXPECT_EQ(slow.Requests(), 1);
}

TEST_F(InternetConnectivityCheckTest, WithoutAnAddressNothingIsAskedAndNothingSaid) {
    InternetConnectivityCheck& checker = Checker("");
    // Longer than the default timeout of 2 seconds, so a check that had started would have failed
    // and opened the panel by now.
    Seconds(3);
    EXPECT_FALSE(checker.IsWaitingResponse());
    EXPECT_FALSE(checker.IsAvailable());
    EXPECT_FALSE(panel->IsOpen());
}

} // namespace
} // namespace tf
