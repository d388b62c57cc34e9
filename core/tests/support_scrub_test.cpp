// The support bundle's scrubber: known secrets in their three forms, then
// the patterns, each case one row.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/utf8.hpp"
#include "core/support/scrub.hpp"

namespace tovrin::core::support {
namespace {

struct Case {
  std::string text;
  std::string scrubbed;
};

void expect_rows(const Scrubber& scrubber, const std::vector<Case>& rows) {
  for (const auto& row : rows) EXPECT_EQ(scrubber.scrub(row.text), row.scrubbed) << row.text;
}

TEST(Scrubber, the_worked_examples_come_out_as_written) {
  expect_rows(Scrubber(), {
      {"copied C:\\Users\\player\\Videos\\clip.dem to /media/player/USB from 192.0.2.10 and 127.0.0.1",
       "copied %USERPROFILE%\\Videos\\clip.dem to /media/<user>/USB from <ip> and 127.0.0.1"},
      {"/home/player/.local/state/app/launcher.log", "~/.local/state/app/launcher.log"},
      {"/run/media/player/USB", "/run/media/<user>/USB"},
      {"connect [2001:db8::7]:27015 then 2001:db8::7. and ::1 at 12:34:56",
       "connect [<ip>]:27015 then <ip>. and ::1 at 12:34:56"},
      {"version 1.2.3.4.5, 192.168.001.1, 999.1.1.1 and 10.0.0.1:27015",
       "version 1.2.3.4.5, 192.168.001.1, 999.1.1.1 and <ip>:27015"},
      {"mail me at jo.doe+x@mail.example.org today", "mail me at <email> today"},
      {"rcon_password \"hunter2 x\"", "rcon_password \"<secret>\""},
      {"sv_password abc", "sv_password <secret>"},
      {"Authorization: Bearer abc.def-123", "Authorization: Bearer <secret>"},
      // A no-break space ends a user name like any white space.
      {"/home/player\u00A0x/y", "~\u00A0x/y"},
  });
}

TEST(Scrubber, passwords_keep_their_key_and_quotes) {
  expect_rows(Scrubber(), {
      {"login?password=abc&next=1", "login?password=<secret>&next=1"},
      {"db_password: 'a b c'", "db_password: '<secret>'"},
      {"sv_password\nnext", "sv_password\nnext"},
      {"set password abc now", "set password abc now"},
      {"password abc", "password <secret>"},
      {"x;password abc", "x;password <secret>"},
      {"{\"password\": \"abc\"}", "{\"password\": \"abc\"}"},
      {"args=rcon_password:\\\"a b\\\" more", "args=rcon_password:\\\"<secret>\\\" more"},
      {"PASSWORD = hidden", "PASSWORD = <secret>"},
  });
}

TEST(Scrubber, long_tokens_go_unless_lower_hex_or_a_uuid) {
  const std::string hex32(32, 'a');
  const std::string digits40(40, '7');
  expect_rows(Scrubber(), {
      {hex32, hex32},
      {digits40, digits40},
      {std::string(31, 'A'), std::string(31, 'A')},
      {std::string(31, 'a') + "B", "<secret>"},
      {std::string(31, 'a') + "_", "<secret>"},
      {std::string(31, 'a') + "-", "<secret>"},
      {"id 0F3E9B2A-1C4D-4E5F-8A9B-0C1D2E3F4A5B end", "id 0F3E9B2A-1C4D-4E5F-8A9B-0C1D2E3F4A5B end"},
      {"0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b-extra", "<secret>"},
  });
}

TEST(Scrubber, addresses_other_than_loopback_become_markers) {
  expect_rows(Scrubber(), {
      {"", ""},
      {"::", "<ip>"},
      {"::1", "::1"},
      {"fe80::1%eth0", "<ip>%eth0"},
      {"line\\n2001:db8::1 next", "line\\n<ip> next"},
      {"2001:db8::1:", "<ip>:"},
      {"12:34:56 name::part", "12:34:56 name::part"},
      {"127.0.0.1:27015 10.0.0.1:27015 127.0.0.2", "127.0.0.1:27015 <ip>:27015 <ip>"},
      {"256.1.1.1 1.2.3.4.5", "256.1.1.1 1.2.3.4.5"},
      {"C:\\\\Users\\\\player\\\\AppData", "%USERPROFILE%\\\\AppData"},
      {"/mnt/c/Users/Some One/x", "%USERPROFILE%/x"},
  });
}

TEST(Scrubber, known_secrets_of_more_than_five_characters_go_in_every_form) {
  const Scrubber scrubber({"12345", "abcdef", "q\"uote1"});
  expect_rows(scrubber, {
      {"a 12345 b", "a 12345 b"},
      {"a abcdef b", "a <secret> b"},
      {"raw q\"uote1 json q\\\"uote1", "raw <secret> json <secret>"},
      {"abcdefabcdef", "<secret><secret>"},
  });
  // Overlapping occurrences give one marker.
  expect_rows(Scrubber({"aaaaaaa"}), {{"xaaaaaaaaay", "x<secret>y"}});
  // A value of five characters is dropped while its longer escaped form stays.
  EXPECT_EQ(Scrubber({"a\"b\"c"}).forms(), (std::vector<std::string>{"a\\\"b\\\"c"}));
  // The debug and JSON forms of a tab are one; its other spellings are read, not listed.
  const Scrubber tab({"tab\there", "tab\there"});
  EXPECT_EQ(tab.forms(), (std::vector<std::string>{"tab\\there", "tab\there"}));
  EXPECT_EQ(tab.scrub("tab%09here tab%2509here"), "<secret> <secret>");
}

TEST(Scrubber, secrets_of_more_than_five_characters_go_also_percent_encoded) {
  const Scrubber scrubber({"p@ss w0rd/!", "a b~c", "plain-pass"});
  expect_rows(scrubber, {
      {"rcon=p%40ss%20w0rd%2F%21&next", "rcon=<secret>&next"},
      {"raw p@ss w0rd/! too", "raw <secret> too"},
      {"p%40ss%20w0rd%2F%21 p%40ss%20w0rd%2F%21x", "<secret> <secret>x"},
      {"a%20b~c", "a%20b~c"},
      {"plain-pass", "<secret>"},
  });
  EXPECT_EQ(Scrubber({"a b~c"}).forms(), std::vector<std::string>{});
  // Where the encoded form is the raw one it is there once.
  EXPECT_EQ(Scrubber({"plain-pass"}).forms(), std::vector<std::string>{"plain-pass"});
}

TEST(Scrubber, a_secret_goes_in_the_spellings_urls_forms_and_json_writers_give_it) {
  // Spaces, "/", "+", "@" and a letter beyond ASCII (U+00F6, bytes C3 B6).
  const Scrubber scrubber({"my pa/ss+w\u00f6rd@x y"});
  struct Row {
    std::string_view how;
    std::string spelled;
  };
  const std::vector<Row> rows{
      {"as it is", "my pa/ss+w\u00f6rd@x y"},
      {"percent-encoded", "my%20pa%2Fss%2Bw%C3%B6rd%40x%20y"},
      {"lower-case hex", "my%20pa%2fss%2bw%c3%b6rd%40x%20y"},
      {"+ for spaces", "my+pa%2Fss%2Bw%C3%B6rd%40x+y"},
      {"+ for spaces, lower-case hex", "my+pa%2fss%2bw%c3%b6rd%40x+y"},
      {"keeping /", "my%20pa/ss%2Bw%C3%B6rd%40x%20y"},
      {"keeping /, lower-case hex", "my%20pa/ss%2bw%c3%b6rd%40x%20y"},
      {"keeping /, + for spaces", "my+pa/ss%2Bw%C3%B6rd%40x+y"},
      {"as encodeURI writes it", "my%20pa/ss+w%C3%B6rd@x%20y"},
      {"JSON with \\u", "my pa/ss+w\\u00f6rd@x y"},
      {"JSON with \\u, upper-case hex", "my pa/ss+w\\u00F6rd@x y"},
      {"JSON with \\/", "my pa\\/ss+w\u00f6rd@x y"},
      {"JSON with \\/ and \\u", "my pa\\/ss+w\\u00f6rd@x y"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(scrubber.scrub("login?pw=" + row.spelled + "&next=1"), "login?pw=<secret>&next=1") << row.how;
    EXPECT_EQ(scrubber.scrub("{\"pw\":\"" + row.spelled + "\"}"), "{\"pw\":\"<secret>\"}") << row.how;
  }
  // encodeURIComponent leaves "!'()*" as they are.
  EXPECT_EQ(Scrubber({"it's (my) *pass*!"}).scrub("pw=it's%20(my)%20*pass*!&n=1"), "pw=<secret>&n=1");
  // Past U+FFFF JSON writes a pair of escapes.
  EXPECT_EQ(Scrubber({"key\U0001F600123"}).scrub("\"key\\ud83d\\ude00123\""), "\"<secret>\"");
  // Five characters or fewer stay however they are spelled.
  EXPECT_EQ(Scrubber({"a b/\u00f6"}).scrub("a+b%2F%C3%B6 a%20b/%c3%b6 a b\\/\\u00f6"), "a+b%2F%C3%B6 a%20b/%c3%b6 a b\\/\\u00f6");
}

TEST(Scrubber, known_home_folders_become_a_tilde_wherever_they_are) {
  const Scrubber scrubber({}, {"/root", "/var/lib/player/", "/", "relative/dir"});
  expect_rows(scrubber, {
      {"/root/.local/share/app/launcher.log", "~/.local/share/app/launcher.log"},
      {"home is /root", "home is ~"},
      {"dir=\"/root\" and '/root/x' or file:///root/y", "dir=\"~\" and '~/x' or file://~/y"},
      {"/var/lib/player/x:/root:/tmp", "~/x:~:/tmp"},
      {"/root\u00A0x", "~\u00A0x"},
      // A path that ends in the home still names the player.
      {"/rootfs/x /mnt/root/x /root.old x/root", "/rootfs/x /mnt~/x /root.old x~"},
      {"/var/lib/player", "~"},
      {"relative/dir/x", "relative/dir/x"},
  });
  // Folders under /home as the pattern makes them.
  expect_rows(Scrubber({}, {"/home/player"}), {{"/home/player/x and /home/other/y", "~/x and ~/y"}});
}

TEST(Scrubber, homes_outside_home_go_also_as_addresses_and_before_punctuation) {
  // The account's home and HOME's, when they differ.
  const Scrubber scrubber({}, {"/root", "/srv/players/alice", "/srv/players/\u00f6la"});
  expect_rows(scrubber, {
      {"opened file:///srv/players/%C3%B6la/matches/a.dem", "opened file://~/matches/a.dem"},
      {"file:///srv/players/%c3%b6la/x and /srv/players/\u00f6la/y", "file://~/x and ~/y"},
      {"/srv/players/alice+bob/x /srv/players/alice@host", "/srv/players/alice+bob/x /srv/players/alice@host"},
      {"/srv/players/alice(1)/x /srv/players/alice_b /srv/players/alice~2", "/srv/players/alice(1)/x /srv/players/alice_b /srv/players/alice~2"},
      {"/srv/players/alice\u00e9 /srv/players/alice%C3%A9x /srv/players/alice.\u00f6", "/srv/players/alice\u00e9 /srv/players/alice%C3%A9x /srv/players/alice.\u00f6"},
      {"/srv/players/alice.:x", "~.:x"},
      {"/srv/players/alice/.local/share/app/launcher.log", "~/.local/share/app/launcher.log"},
      {"opened file:///srv/players/alice/matches/a.dem", "opened file://~/matches/a.dem"},
      {"saved in /srv/players/alice.", "saved in ~."},
      {"(/srv/players/alice) and [/root]", "(~) and [~]"},
      {"/srv/players/alice, /root; /srv/players/alice!", "~, ~; ~!"},
      {"/srv/players/alice... then", "~... then"},
      {"/root/x and /root", "~/x and ~"},
      {"/srv/players/alice.old /srv/players/alicex /srv/players/alice-2", "/srv/players/alice.old /srv/players/alicex /srv/players/alice-2"},
  });
}

// A home is a longer folder's name only where a letter or digit follows;
// anything else ends it. A secret also goes encoded twice.
TEST(Scrubber, what_ends_a_home_and_secrets_encoded_twice_are_scrubbed) {
  const Scrubber scrubber({"p@ss w0rd/!"}, {"/srv/players/alice"});
  expect_rows(scrubber, {
      {"GET /open?dir=/srv/players/alice&x=1", "GET /open?dir=~&x=1"},
      {"file:///srv/players/alice#top", "file://~#top"},
      {"/srv/players/alice=1", "~=1"},
      {"dir=/srv/players/alice%2Fmatches", "dir=~%2Fmatches"},
      {std::string("/srv/players/alice\0x", 20), std::string("~\0x", 3)},
      {"/srv/players/alice!x", "~!x"},
      {"/srv/players/alice- /srv/players/alice+", "~- ~+"},
      {"dir=%2Fsrv%2Fplayers%2Falice%2Fmatches", "dir=~%2Fmatches"},
      {"next=%2Fpw%3Dp%2540ss%2520w0rd%252F%2521&x", "next=%2Fpw%3D<secret>&x"},
      {"next=%2Fpw%3Dp%2540ss%2Bw0rd%252F%2521&x", "next=%2Fpw%3D<secret>&x"},
      {"next=/pw=p%2540ss%2520w0rd/%2521&x", "next=/pw=<secret>&x"},
  });
}

TEST(Scrubber, a_home_folders_name_with_spaces_is_taken_whole_where_its_spelling_shows_the_end) {
  expect_rows(Scrubber(), {
      {"opened /home/Zo\u00eb Kowalska/.local/x", "opened ~/.local/x"},
      {"cd /home/Zo\u00eb\\ Kowalska/x", "cd ~/x"},
      {"file \"/home/Zo\u00eb Kowalska\" and '/home/Anna Maria Nowak'", "file \"~\" and '~'"},
      {"\u00ab/home/Zo\u00eb Kowalska\u00bb \u201c/home/Jan Nowak\u201d", "\u00ab~\u00bb \u201c~\u201d"},
      {"C:\\Users\\Zo\u00eb Kowalska\\AppData", "%USERPROFILE%\\AppData"},
      // Where nothing shows the end, the first word is all that can be told.
      {"home /home/Zo\u00eb Kowalska is here", "home ~ Kowalska is here"},
      {"/home/alice and /home/bob/x", "~ and ~/x"},
      {"/home/alice it's late", "~ it's late"},
      {"/home/alice/a.txt to /tmp/b", "~/a.txt to /tmp/b"},
  });
}

TEST(Scrubber, what_the_program_knows_is_not_personal_comes_through_unchanged) {
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  const Scrubber scrubber({}, {}, Kept{{"/media/{id}", "/dashboard/matches/{id}/rounds/{file}"}, {"1.40.5.2", "0.9.4.1"}});
  expect_rows(scrubber, {
      {"DEBUG http::trace: started processing request span=http method=GET path=/media/" + id + " request_id=1",
       "DEBUG http::trace: started processing request span=http method=GET path=/media/" + id + " request_id=1"},
      {"GET http://127.0.0.1:38211/media/" + id + "?w=640 /media/12ab", "GET http://127.0.0.1:38211/media/" + id + "?w=640 /media/<user>"},
      {"PatchVersion=1.40.5.2 launcher version 0.9.4.1", "PatchVersion=1.40.5.2 launcher version 0.9.4.1"},
      {"path=~/.cache/tovrin/showcase/1.40.5.2/r3/a.part game-cache\\1.40.5.2\\de_dust2.png",
       "path=~/.cache/tovrin/showcase/1.40.5.2/r3/a.part game-cache\\1.40.5.2\\de_dust2.png"},
      {"{\"launcher_version\": \"0.9.4.1\", \"build\": \"v1.40.5.2\"} game build 1.40.5.2",
       "{\"launcher_version\": \"0.9.4.1\", \"build\": \"v1.40.5.2\"} game build 1.40.5.2"},
      {"1.40.5.2", "1.40.5.2"},
      // A kept route keeps only its own text and ids in its parameters.
      {"/media/alice /media/alice/USB /run/media/" + id + " /media/" + id + "/alice /media/" + id + "x",
       "/media/<user> /media/<user>/USB /run/media/<user> /media/<user>/alice /media/<secret>"},
      {"x/media/" + id + " http://example.org/media/" + id, "x/media/<user> http://example.org/media/<user>"},
      // A known version elsewhere is an address as ever; other versions too.
      {"connect 1.40.5.2:27015 http://1.40.5.2/x //1.40.5.2/share", "connect <ip>:27015 http://<ip>/x //<ip>/share"},
      {"PatchVersion=1.40.5.3 1.40.5.2.7 11.40.5.2 launcher 0.9.4.1", "PatchVersion=<ip> 1.40.5.2.7 <ip> launcher <ip>"},
      {"password=1.40.5.2", "password=<secret>"},
  });
  // Nothing kept: the same texts as ever.
  EXPECT_EQ(Scrubber().scrub("path=/media/" + id + " PatchVersion=1.40.5.2"), "path=/media/<user> PatchVersion=<ip>");
  // A rest parameter would keep whatever follows: such a route keeps nothing.
  EXPECT_EQ(Scrubber({}, {}, Kept{{"/media/{*rest}"}, {}}).scrub("/media/alice"), "/media/<user>");
}

// udisks mounts a player's drives at /media/<user>: a kept route's id is a
// UUID as the program writes its media ids (lower case, hyphenated), never
// a word that may be a name, of hexadecimal letters or not.
TEST(Scrubber, a_kept_routes_id_is_a_uuid_as_the_program_writes_one_never_a_name) {
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  std::string upper = id;
  for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string bare = id;
  std::erase(bare, '-');
  const Scrubber scrubber({}, {"/home/ada"}, Kept{{"/media/{id}"}, {"1.40.5.2"}});
  expect_rows(scrubber, {
      {"watching /media/" + id, "watching /media/" + id},
      {"GET http://127.0.0.1:38211/media/" + id + "?w=640", "GET http://127.0.0.1:38211/media/" + id + "?w=640"},
      {"watching /media/ada", "watching /media/<user>"},
      {"watching /media/ada/USB", "watching /media/<user>/USB"},
      {"watching /media/bob", "watching /media/<user>"},
      {"/media/cafe /media/deb /media/bea /media/abe /media/face",
       "/media/<user> /media/<user> /media/<user> /media/<user> /media/<user>"},
      {"/media/12ab /media/0 /media/2024", "/media/<user> /media/<user> /media/<user>"},
      {"/media/" + upper, "/media/<user>"},
      {"/media/" + bare, "/media/<user>"},
      {"/media/{" + id + "}", "/media/<user>"},
      {"/media/" + id.substr(1), "/media/<secret>"},
      {"/run/media/ada and /home/ada/x", "/run/media/<user> and ~/x"},
      // A kept version spares no name's place either.
      {"/media/1.40.5.2/x build 1.40.5.2", "/media/<user>/x build 1.40.5.2"},
  });
}

// "." and ".." name no folder: the folder after them, or the one a ".."
// climbs back to below the users' folder, is the player's, in any
// spelling of the dots and separators, and no dot segment is a kept id.
TEST(Scrubber, dot_segments_never_stand_for_the_players_folder) {
  const std::string id = "0f3e9b2a-1c4d-4e5f-8a9b-0c1d2e3f4a5b";
  const Scrubber scrubber({}, {}, Kept{{"/media/{id}"}, {"1.40.5.2"}});
  expect_rows(scrubber, {
      {"/media/./ada", "/media/./<user>"},
      {"/media/../ada", "/media/../<user>"},
      {"/media/%2e%2e/ada /media/%2E%2E/ada /media/%2e/ada /media/.%2E/ada /media/%2e./ada",
       "/media/%2e%2e/<user> /media/%2E%2E/<user> /media/%2e/<user> /media/.%2E/<user> /media/%2e./<user>"},
      {"/media/././ada/USB /media//.//ada", "/media/././<user>/USB /media//.//<user>"},
      {"/run/media/./ada/USB /run/media/%2e%2e/ada", "/run/media/./<user>/USB /run/media/%2e%2e/<user>"},
      {"\\media\\.\\ada \\/media\\/.\\/ada", "\\media\\.\\<user> \\/media\\/.\\/<user>"},
      // A ".." after the name climbs back to where a name is the player's.
      {"/media/bob/../ada", "/media/<user>/../<user>"},
      {"/media/bob/USB/../../ada/x /media/bob/USB/../x", "/media/<user>/USB/../../<user>/x /media/<user>/USB/../x"},
      {"/media/bob/%2e%2e/ada /media/bob/%2E%2E%2Fada /media/bob/..%5cada",
       "/media/<user>/%2e%2e/<user> /media/<user>/%2E%2E%2F<user> /media/<user>/..%5c<user>"},
      {"/media/bob/./../../ada", "/media/<user>/./../../<user>"},
      // Names of dots are names.
      {"/media/.../ada /media/.ada /media/..ada/x /media/%2e%2e%2e/x",
       "/media/<user>/ada /media/<user> /media/<user>/x /media/<user>/x"},
      // No dot segment makes a kept route of what follows.
      {"/media/" + id, "/media/" + id},
      {"/media/./" + id + " /media/%2e%2e/" + id, "/media/./<user> /media/%2e%2e/<user>"},
      {"/media/" + id + "/../ada", "/media/<user>/../<user>"},
      // Home folders alike.
      {"/home/./ada/x /home/%2e%2e/ada/x /Users/./ada", "~/x ~/x ~"},
      {"/home/bob/../ada/x", "~/../<user>/x"},
      {"C:\\Users\\.\\ada\\x C:\\Users\\bob\\..\\ada\\x", "%USERPROFILE%\\x %USERPROFILE%\\..\\<user>\\x"},
      {"~/../ada ~/x/../../ada ~/.cache/../x", "~/../<user> ~/x/../../<user> ~/.cache/../x"},
  });
}

TEST(Scrubber, a_password_in_a_sentence_stays_and_one_after_its_key_goes) {
  expect_rows(Scrubber(), {
      {"RCON refused the password: 3 attempts left", "RCON refused the password: 3 attempts left"},
      {"refused its own RCON password: a file in the cfg folder", "refused its own RCON password: a file in the cfg folder"},
      {"password: hunter2 accepted", "password: <secret> accepted"},
      {"password: letmein please", "password: <secret> please"},
      {"the password: not set", "the password: not set"},
      {"password: 3", "password: <secret>"},
      {"password: abc, next", "password: <secret>, next"},
      {"password=3 attempts", "password=<secret> attempts"},
      {"Password: Hunter two", "Password: <secret> two"},
      {"password 'it'\\''s mine' then", "password '<secret>' then"},
  });
}

TEST(Scrubber, a_basic_credential_goes_by_its_form) {
  expect_rows(Scrubber(), {
      // base64 of "alice:s3cr3t pass" and of "bob:x".
      {"> Authorization: Basic YWxpY2U6czNjcjN0IHBhc3M=\r\n", "> Authorization: Basic <secret>\r\n"},
      {"'Authorization': 'basic Ym9iOng='", "'Authorization': 'basic <secret>'"},
      {"basic setup done, Basic auth, BASIC YWJj", "basic setup done, Basic auth, BASIC YWJj"},
  });
}

TEST(Scrubber, an_address_half_replaced_still_becomes_one_email_marker) {
  const Scrubber scrubber({"player"});
  expect_rows(Scrubber({"player1"}), {{"player1@example.com", "<email>"}});
  EXPECT_EQ(scrubber.scrub("a player b"), "a <secret> b");
}

TEST(Scrubber, debug_forms_escape_as_a_debug_literal_shows) {
  EXPECT_EQ(debug_escaped("a\tb\r\n\\'\"\x01 \u00e9"), "a\\tb\\r\\n\\\\\\'\\\"\\u{1} \u00e9");
  EXPECT_EQ(debug_escaped("\u0301x\u200b"), "\\u{301}x\\u{200b}");
  EXPECT_EQ(json_escaped("a\"\\/\b\x01\u00e9"), "a\\\"\\\\/\\b\\u0001\u00e9");
}


// ---- Spellings made here from first principles, apart from the scrubber:
// each encoding a writer of logs, URLs, forms, JSON or shell commands uses,
// applied alone and one inside another.

// An encoding as a writer applies it to a value: what it writes before and
// after the value, and the value escaped character by character, so that
// an encoding inside another escapes the inner one's texts alike. `layers`
// is how many decodings undo it; `paths` marks one that only a path takes,
// before any other.
struct Encoding {
  std::string name;
  std::function<std::string(std::string_view)> encode;
  std::string open, close;
  int layers = 1;
  bool paths = false;
};

void append_u(std::string& out, unsigned unit, bool upper) {
  char hex[8];
  std::snprintf(hex, sizeof hex, upper ? "\\u%04X" : "\\u%04x", unit);
  out += hex;
}

enum class AsU { None, NonAscii, PlusAndNonAscii, All };

// A JSON string's content: quote, backslash and controls escaped, "/" as
// "\/" when `slash`, and the characters `as_u` names as \uXXXX (a pair of
// them past U+FFFF).
std::string json_encoded(std::string_view text, bool slash, AsU as_u, bool upper) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto d = common::decode_utf8(text, i);
    const char32_t c = d.cp;
    const bool u = as_u == AsU::All || (as_u != AsU::None && c >= 0x80) || (as_u == AsU::PlusAndNonAscii && c == '+');
    if (u && c >= 0x10000) {
      append_u(out, 0xD800 + ((c - 0x10000) >> 10), upper);
      append_u(out, 0xDC00 + ((c - 0x10000) & 0x3FF), upper);
    } else if (u || c < 0x20) {
      if (c == '\n' && !u) out += "\\n";
      else if (c == '\t' && !u) out += "\\t";
      else append_u(out, static_cast<unsigned>(c), upper);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '/' && slash) {
      out += "\\/";
    } else {
      out.append(text.substr(i, d.length));
    }
    i += d.length;
  }
  return out;
}

// Percent-encoded: letters, digits and `kept` as they are, a space as "+"
// when `plus`, every other byte as %XX.
std::string percent_encoded_as(std::string_view text, std::string_view kept, bool upper, bool plus) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || kept.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else if (c == ' ' && plus) {
      out += '+';
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, upper ? "%%%02X" : "%%%02x", c);
      out += hex;
    }
  }
  return out;
}

bool printable_ascii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// C's escapes as GLib's g_strescape writes them: the named ones, and every
// other control and byte past ASCII as three octal digits.
std::string octal_escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      default:
        if (printable_ascii(c)) {
          out += static_cast<char>(c);
        } else {
          char oct[8];
          std::snprintf(oct, sizeof oct, "\\%03o", c);
          out += oct;
        }
    }
  }
  return out;
}

// A Python bytes literal's content between single quotes.
std::string python_bytes(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (printable_ascii(c)) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// Inside a shell's single quotes: a quote closes them, is written quoted,
// and they open again. `bytes`: runs of bytes that are not printable ASCII
// in $'...' between the quotes, as coreutils quotes a file name in the C
// locale.
std::string shell_single_quoted(std::string_view text, bool bytes) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\'') {
      out += "'\\''";
      ++i;
    } else if (bytes && !printable_ascii(c)) {
      out += "'$'";
      for (; i < text.size() && !printable_ascii(static_cast<unsigned char>(text[i])); ++i) {
        char oct[8];
        std::snprintf(oct, sizeof oct, "\\%03o", static_cast<unsigned char>(text[i]));
        out += oct;
      }
      out += "''";
    } else {
      out += static_cast<char>(c);
      ++i;
    }
  }
  return out;
}

enum class Refs { Names, Decimal, Hex };

// HTML's and XML's escapes: "&<>\"'" always (the quote as &#x27; or
// &apos;), letters past ASCII as decimal or hex references when asked,
// and "/" too with hex ones (as OWASP's encoder writes it).
std::string referenced(std::string_view text, Refs refs, bool xml) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto d = common::decode_utf8(text, i);
    char ref[16];
    switch (d.cp) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += xml ? "&apos;" : "&#x27;"; break;
      default:
        if ((d.cp >= 0x80 && refs != Refs::Names) || (d.cp == '/' && refs == Refs::Hex)) {
          std::snprintf(ref, sizeof ref, refs == Refs::Hex ? "&#x%X;" : "&#%u;", static_cast<unsigned>(d.cp));
          out += ref;
        } else {
          out.append(text.substr(i, d.length));
        }
    }
    i += d.length;
  }
  return out;
}

// A wide string's content as Wine's debug output writes it: controls and
// everything from U+007F on as \XXXX (or \xXXXX) of UTF-16 units.
std::string wine_wide(std::string_view text, bool x) {
  std::string out;
  auto unit = [&](unsigned u) {
    char hex[8];
    std::snprintf(hex, sizeof hex, x ? "\\x%04x" : "\\%04x", u);
    out += hex;
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto d = common::decode_utf8(text, i);
    const char32_t c = d.cp;
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else if (c < 0x20 || c >= 0x7F) {
      unit(static_cast<unsigned>(c));
    } else {
      out += static_cast<char>(c);
    }
    i += d.length;
  }
  return out;
}

// A Unix path as Wine names it: the root is drive Z:, separators backslashes.
std::string wine_drive(std::string_view path) {
  std::string out = "Z:";
  for (char c : path) out += c == '/' ? '\\' : c;
  return out;
}

std::vector<Encoding> encodings() {
  std::vector<Encoding> out;
  auto add = [&](std::string name, std::function<std::string(std::string_view)> encode, std::string open = "",
                 std::string close = "", int layers = 1, bool paths = false) {
    out.push_back({std::move(name), std::move(encode), std::move(open), std::move(close), layers, paths});
  };
  auto json = [&](std::string name, bool slash, AsU as_u, bool upper) {
    add(std::move(name), [=](std::string_view t) { return json_encoded(t, slash, as_u, upper); });
  };
  json("JSON", false, AsU::None, false);
  json("JSON with \\/", true, AsU::None, false);
  json("JSON with \\u", false, AsU::NonAscii, false);
  json("JSON with \\U", false, AsU::NonAscii, true);
  json("JSON with \\/ and \\u", true, AsU::NonAscii, false);
  json("JSON with \\U for + too", false, AsU::PlusAndNonAscii, true);
  json("JSON all \\u", false, AsU::All, false);
  json("JSON all \\U", true, AsU::All, true);
  auto percent = [&](std::string name, std::string kept, bool plus) {
    for (bool upper : {true, false})
      add(name + (upper ? "" : " lower") + (plus ? " +" : ""),
          [=](std::string_view t) { return percent_encoded_as(t, kept, upper, plus); });
  };
  for (bool plus : {false, true}) {
    percent("RFC 3986", "-._~", plus);
    percent("RFC 3986 and /", "-._~/", plus);
  }
  percent("encodeURIComponent", "-._~!'()*", false);
  percent("encodeURI", "-._~!'()*;,/?:@&=+$#", false);
  percent("form", "*-._", true);
  add("shell", [](std::string_view t) {
    std::string s;
    for (char c : t) s += c == ' ' ? std::string("\\ ") : std::string(1, c);
    return s;
  });
  add("g_strescape", octal_escaped);
  add("Python bytes", python_bytes, "b'", "'");
  add("shell quotes", [](std::string_view t) { return shell_single_quoted(t, false); }, "'", "'");
  add("coreutils quotes", [](std::string_view t) { return shell_single_quoted(t, true); }, "'", "'", 2);
  add("HTML", [](std::string_view t) { return referenced(t, Refs::Names, false); });
  add("HTML, decimal references", [](std::string_view t) { return referenced(t, Refs::Decimal, false); });
  add("XML, hex references", [](std::string_view t) { return referenced(t, Refs::Hex, true); });
  add("Wine wide", [](std::string_view t) { return wine_wide(t, false); }, "L\"", "\"");
  add("Wine wide, \\x", [](std::string_view t) { return wine_wide(t, true); }, "L\"", "\"");
  add("Wine drive", wine_drive, "", "", 1, true);
  return out;
}

// A value spelled, and what stands before and after it, which the value's
// marker leaves.
struct Spelling {
  std::string open, value, close;
};

// Every spelling of `text` by up to two decodings, each once, with how it
// was made.
std::map<std::string, std::pair<Spelling, std::string>> spellings(std::string_view text) {
  const auto all = encodings();
  std::map<std::string, std::pair<Spelling, std::string>> out;
  auto add = [&](Spelling s, std::string how) {
    std::string whole = s.open + s.value + s.close;
    out.emplace(std::move(whole), std::pair{std::move(s), std::move(how)});
  };
  add({"", std::string(text), ""}, "as it is");
  const bool path = text.starts_with('/');
  for (const auto& inner : all) {
    if (inner.paths && !path) continue;
    const Spelling once{inner.open, inner.encode(text), inner.close};
    add(once, inner.name);
    if (inner.layers > 1) continue;
    for (const auto& outer : all)
      if (outer.layers == 1 && !outer.paths)
        add({outer.open + outer.encode(once.open), outer.encode(once.value), outer.encode(once.close) + outer.close},
            inner.name + ", then " + outer.name);
  }
  return out;
}

// Each spelling of `value` between each pair of neighbours becomes `marker`
// with the neighbours and the spelling's own quotes as they were.
void expect_every_spelling_replaced(const Scrubber& scrubber, std::string_view value, std::string_view marker,
                                    const std::vector<std::string>& after) {
  const std::vector<std::string> before{"", "x", "\u201C", "\u00AB", "\u00A0", "\\n", "%20", "%3D", "&amp;", "\\012", "''"};
  for (const auto& [whole, spelled] : spellings(value)) {
    const auto& [spelling, how] = spelled;
    std::string text, expected;
    for (const auto& b : before)
      for (const auto& a : after) {
        text += b + whole + a + "\n";
        expected += b + spelling.open + std::string(marker) + spelling.close + a + "\n";
      }
    EXPECT_EQ(scrubber.scrub(text), expected) << how << ": " << whole;
  }
}

const std::vector<std::string> kAfterHome{"", "\u201D", "\u00BB", "\u00A0", "\\n", "%20", "%3D", "/x", "&amp;", "\\012", "&#10;"};

TEST(Scrubber, a_home_goes_in_every_spelling_of_up_to_two_encodings_whatever_stands_around_it) {
  const Scrubber scrubber({}, {"/home/Zo\u00eb Kowalska", "/srv/players/alice"});
  expect_every_spelling_replaced(scrubber, "/home/Zo\u00eb Kowalska", "~", kAfterHome);
  expect_every_spelling_replaced(scrubber, "/srv/players/alice", "~", kAfterHome);
}

TEST(Scrubber, a_secret_goes_in_every_spelling_of_up_to_two_encodings) {
  const std::string secret = "Gr/\u00fcn+Pass 42";
  auto after = kAfterHome;
  after.push_back("x");
  expect_every_spelling_replaced(Scrubber({secret}), secret, "<secret>", after);
}

TEST(Scrubber, a_longer_folder_name_stays_whole_in_every_spelling) {
  const Scrubber scrubber({}, {"/srv/players/alice"});
  for (const char* name : {"alice+bob/x", "alice@host", "alice.old/x", "alice(1)/x", "alice2/x", "alice-backup/x"})
    for (const auto& [spelled, made] : spellings(std::string("/srv/players/") + name)) {
      const std::string text = "\u201C" + spelled + "\u201D and " + spelled;
      EXPECT_EQ(scrubber.scrub(text), text) << made.second;
    }
}

TEST(Scrubber, a_home_goes_wherever_it_begins_and_ends_as_its_own_encoding_reads_the_next_character) {
  const Scrubber scrubber({}, {"/srv/players/alice", "/home/Zo\u00eb Kowalska"});
  expect_rows(scrubber, {
      {"Error opening file \u201C/srv/players/alice/x\u201D: Permission denied",
       "Error opening file \u201C~/x\u201D: Permission denied"},
      {"\u00AB/srv/players/alice\u00BB \u00A0/srv/players/alice cc -I/srv/players/alice/include",
       "\u00AB~\u00BB \u00A0~ cc -I~/include"},
      {"{\"out\":\"line1\\n/srv/players/alice/x\"}", "{\"out\":\"line1\\n~/x\"}"},
      {"q=open%20%2Fsrv%2Fplayers%2Falice&next=file%3A%2F%2F%2Fsrv%2Fplayers%2Falice%2Fm.dem",
       "q=open%20~&next=file%3A%2F%2F~%2Fm.dem"},
      {"args=--home%3D%2Fsrv%2Fplayers%2Falice", "args=--home%3D~"},
      {"{\"home\":\"\\/srv\\/players\\/alice\"} u=%252Fsrv%252Fplayers%252Falice%252Fx",
       "{\"home\":\"~\"} u=~%252Fx"},
      {"{\"h\":\"/home/Zo\\u00eb Kowalska\"} q=%2Fhome%2FZo%C3%AB+Kowalska cd /home/Zo\u00eb\\ Kowalska/x",
       "{\"h\":\"~\"} q=~ cd ~/x"},
      // The next character in the home's own encoding goes on with the name.
      {"/srv/players/alice%2Bbob \\/srv\\/players\\/alice\\u0040host %2Fsrv%2Fplayers%2Falice%252Ex",
       "/srv/players/alice%2Bbob \\/srv\\/players\\/alice\\u0040host %2Fsrv%2Fplayers%2Falice%252Ex"},
      // Where the home's separators are escaped, a "+" of its own is a form's space.
      {"q=%2Fsrv%2Fplayers%2Falice+is+here", "q=~+is+here"},
  });
}

TEST(Scrubber, spellings_real_programs_write_let_no_home_or_secret_through) {
  const Scrubber scrubber({"it's my pa\u00df", "s3cr3t pass"}, {"/home/Zo\u00eb Kowalska", "/srv/players/alice"});
  expect_rows(scrubber, {
      // ls in the C locale, GLib's g_strescape, Python's bytes.
      {"ls: '/home/Zo'$'\\303\\253'' Kowalska/x': Permission denied", "ls: '~/x': Permission denied"},
      {"g: \"/home/Zo\\303\\253 Kowalska/x\" py: b'/home/Zo\\xc3\\xab Kowalska/x'", "g: \"~/x\" py: b'~/x'"},
      // HTML and XML character references.
      {"<a href=\"file:///home/Zo&#235; Kowalska/x\">&#x2F;home&#x2F;Zo&#xEB; Kowalska</a>",
       "<a href=\"file://~/x\">~</a>"},
      // Wine's own lines in the local server's log.
      {"err:module:import_dll Library X.dll (which is needed by L\"Z:\\\\home\\\\Zo\\00eb Kowalska\\\\game\\\\x.exe\") not found",
       "err:module:import_dll Library X.dll (which is needed by L\"~\\\\game\\\\x.exe\") not found"},
      {"fixme:file: Z:\\srv\\players\\alice\\cs2 and L\"Z:\\\\home\\\\Zo\\x00eb Kowalska\"", "fixme:file: ~\\cs2 and L\"~\""},
      // A secret in a shell's spliced quotes, and in a Basic credential
      // however it is spelled.
      {"run 'it'\\''s my pa\u00df' now", "run '<secret>' now"},
      {"Authorization%3A%20Basic%20YWxpY2U6czNjcjN0IHBhc3M%3D", "Authorization%3A%20Basic%20<secret>"},
  });
  // A neighbour's longer name stays, in the new spellings too.
  expect_rows(scrubber, {
      {"Z:\\srv\\players\\alice2\\x /srv/players/alice&#233;x '/srv/players/alice'$'\\303\\251''x'",
       "Z:\\srv\\players\\alice2\\x /srv/players/alice&#233;x '/srv/players/alice'$'\\303\\251''x'"},
      // Folder names that would read as escapes where Wine's strings do not stand.
      {"Z:\\srv\\players\\alice\\cafe Z:\\srv\\players\\alice\\1234", "~\\cafe ~\\1234"},
  });
}

TEST(Scrubber, a_secret_goes_inside_json_inside_json_and_json_percent_encoded) {
  const Scrubber scrubber({"pa/ss+w\u00f6rd"});
  expect_rows(scrubber, {
      {"{\"log\":\"{\\\"pw\\\":\\\"pa\\\\/ss+w\\\\u00f6rd\\\"}\"}", "{\"log\":\"{\\\"pw\\\":\\\"<secret>\\\"}\"}"},
      {"q=%7B%22pw%22%3A%22pa%5C%2Fss%2Bw%5Cu00f6rd%22%7D", "q=%7B%22pw%22%3A%22<secret>%22%7D"},
      {"{\"pw\":\"pa/ss\\u002Bw\\u00F6rd\"}", "{\"pw\":\"<secret>\"}"},
  });
}

}  // namespace
}  // namespace tovrin::core::support
