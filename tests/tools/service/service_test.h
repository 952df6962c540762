/// A local service over a tiny course, spoken to in literal JSON.
#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "tests/support/local_service.h"

namespace tesslo {

class ServiceTest : public testing::Test {
 protected:
  /// Lesson 1 has the game 101 and the book 102; lesson 2 has the song 201 and the book 202.
  ServiceTest() {
    Database course = Database::InMemory();
    course.ExecuteScript(
        "CREATE TABLE content(content_mid, lesson_idex, content_type_mid, content_idex, "
        "content_open); INSERT INTO content VALUES (101, 1, 34, 1, 1), (102, 1, 11, 7, 1), "
        "(201, 2, 10, 1, 1), (202, 2, 11, 8, 1), (203, 2, 34, 2, 0);");
    Files::Replace(root / "served/master/master_data_prod.bytes", course.ToBytes());
  }

  /// Posts `json` with each "$name" replaced by what was remembered under that name.
  std::string Post(std::string json) {
    for (const auto& [name, value] : remembered)
      json = ReplaceAll(json, fmt::format("${}", name), value);
    return service.Post(json);
  }

  int Code(const std::string& json) { return ParseJson(Post(json)).at("errCode"); }

  /// Expects success, and remembers the reply's texts under their member names.
  Json Succeed(const std::string& json) {
    const Json reply = ParseJson(Post(json));
    EXPECT_EQ(reply.at("errCode"), 0) << json;
    for (const auto& [name, value] : reply.items()) {
      if (value.is_string() && name != "sessionId") remembered[name] = value;
    }
    return reply;
  }

  void LogIn(const std::string& email = "parent@example.com") {
    Succeed(R"({"msgType":3201,"email":")" + email + R"(","pw":"Meadow123","deviceId":"d1"})");
  }

  /// Each request in turn must be answered with its code.
  void ExpectCodes(std::initializer_list<std::pair<std::string, int>> steps) {
    for (const auto& [json, code] : steps) EXPECT_EQ(Code(json), code) << json;
  }

  TempDir root;
  LocalService service{root / "served"};
  std::map<std::string, std::string> remembered;
};

}  // namespace tesslo
