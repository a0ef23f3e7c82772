#include "framework/data/JsonProblem.h"

#include <gtest/gtest.h>

namespace {

// A list whose first entry leaves a key out (its default holds) and whose second mistypes it: the
// problem is at the second entry's key, not at the next entry that writes it.
TEST(JsonProblemTest, AFieldOfAListEntryIsFoundInsideThatEntry) {
    const std::string text = "{\"Name\": \"é\",\n"
                             " \"Strategies\": [\n"
                             "  {\"Limit\": 1},\n"
                             "  {\"Limit\": 2, \"Chance\": \"high\"},\n"
                             "  {\"Limit\": 3, \"Chance\": 0.5}\n"
                             " ]}";
    auto json = nlohmann::json::parse(text);
    try {
        json.at("Strategies").at(1).at("Chance").get<float>();
        FAIL() << "a string read as a number";
    } catch (const nlohmann::json::exception& e) {
        auto problem = tf::JsonProblem::FromFieldError("config.json", text, "Strategies", e);
        EXPECT_EQ(problem.Line, 4);
        EXPECT_EQ(problem.Column, 16);
        EXPECT_EQ(problem.Message, "Strategies: type must be number, but is string");
    }
}

} // namespace
