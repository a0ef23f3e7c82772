#pragma once

#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AnalyticsLog.h"
#include "framework/boot/Services.h"
#include "framework/services/InternetConnectivityCheck.h"
#include "framework/ui/PanelTestScene.h"
#include "support/LocalHttpServer.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tf::testing {

// A scene whose services run as after the player's consent, with the reachability check answered by
// a local server (so the device counts as online) unless a test points it elsewhere first.
class ServicesTestScene : public PanelTestScene {
protected:
    // Started, and the first check answered (it takes real time, frames take next to none).
    void StartServices(const std::string& address) {
        InternetConnectivityCheck::Configured().Address = address;
        engine::AdMediation::Current().SetHasUserConsent(true);
        Services::Start();
        engine.Step();
        InternetConnectivityCheck* checker = InternetConnectivityCheck::Instance();
        for (int i = 0; i < 400 && checker->IsWaitingResponse(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine.Step();
    }
    void StartOnline() {
        StartServices(server.Address());
        Seconds(1); // the SDK has initialised and loaded its adverts
    }

    // Every line of analytics.jsonl, read back.
    std::vector<nlohmann::ordered_json> AnalyticsLines() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(dataDir.path / engine::AnalyticsLog::FileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // The lines of one event of one service.
    std::vector<nlohmann::ordered_json> Sent(const std::string& service, const std::string& event) const {
        std::vector<nlohmann::ordered_json> found;
        for (auto& line : AnalyticsLines())
            if (line["service"] == service && line["event"] == event) found.push_back(line["params"]);
        return found;
    }

    LocalHttpServer server;
};

} // namespace tf::testing
