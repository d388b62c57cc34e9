// The overlay's page models: the subscription list, the connect page and
// the notice page, each drawn in the overlay's own frame
// (templates/overlay/), and the cards of the list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/web/lang.hpp"

namespace tovrin::core::routes::overlay {

struct RoutineCard {
  std::string href;
  std::string number;  // "01", "02", ...
  std::string title;
  std::string author;
  std::optional<std::string> map;  // the first map's readable name
  std::vector<std::string> maps;
  std::string minutes;
  std::string drills;
  std::string_view art;
};

struct BootcampCard {
  std::string href;
  std::string title;
  std::string author;
  std::string day;   // the shown day, two digits
  std::string days;  // two digits
  std::string day_label;
  std::vector<std::string_view> segments;  // "done", "today", "ahead"
  bool final = false;
  std::string today_title;
  std::string today_meta;
  std::string_view art;
};

enum class NoticeKind { SignedOut, Offline, Update, NotFound, Error };

struct ListPage {
  web::Lang lang;
  bool fullscreen = false;
  bool bootcamps_tab = false;
  std::string greeting;
  std::string routines_href;
  std::string bootcamps_href;
  std::vector<RoutineCard> routines;
  std::vector<BootcampCard> bootcamps;
  std::size_t routine_count = 0;
  std::size_t bootcamp_count = 0;
};

struct ConnectPage {
  web::Lang lang;
  bool fullscreen = false;
  std::string kind_label;
  std::string title;
  std::string routine_title;
  std::string meta;
  std::string server;
  std::string_view art;
  std::string back;
};

struct NoticePage {
  web::Lang lang;
  bool fullscreen = false;
  std::string_view icon;
  std::string title;
  std::string body;
  std::string back;
  bool offer_launcher = true;
};

}  // namespace tovrin::core::routes::overlay
