/*
 * Checks how typed host and port text becomes an address, and which hosts count as private, by
 * running tables of inputs through two functions. parse_address takes both texts together and
 * gives either the trimmed host with a numeric port or BadAddress. is_private_address takes the
 * host text alone and answers for names as well as IPv4 addresses. The tables share no state, so a
 * row can be added or moved freely.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/setup/address.hpp"

namespace tovrin::core::setup::address {
namespace {

TEST(ParseAddress, TakesTrimmedHostsAndPortsInTheStandardGrammar) {
  const std::string label63(63, 'a');
  // Three labels of 63, three dots and a last label of 61 make 189 + 3 + 61 = 253 characters, the
  // longest host accepted here.
  const std::string host253 = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
  struct Case {
    std::string host, port, want_host;
    std::uint16_t want_port;
  };
  // Trimming covers Unicode spaces too (U+00A0, U+3000), letter case in the host is kept, and a
  // port may carry a plus sign or leading zeros.
  const Case cases[] = {
      {"  cs2.example \t", " 27015 ", "cs2.example", 27015},
      {"cs2box", "+27015", "cs2box", 27015},
      {"CS2-Box", "0000027015", "CS2-Box", 27015},
      {"\u00a0srv-1.cs2.example\u3000", "1", "srv-1.cs2.example", 1},
      {"192.168.1.20", "65535", "192.168.1.20", 65535},
      {"one.cs2.example", "80", "one.cs2.example", 80},
      {"a1b2", "27015", "a1b2", 27015},
      {"-a-.b", "27015", "-a-.b", 27015},
      {label63 + ".example", "27015", label63 + ".example", 27015},
      {host253, "27015", host253, 27015},
  };
  for (const auto& c : cases) {
    auto got = parse_address(c.host, c.port);
    ASSERT_TRUE(got) << c.host << " " << c.port;
    EXPECT_EQ(got->host, c.want_host);
    EXPECT_EQ(got->port, c.want_port);
  }
}

TEST(ParseAddress, RefusesEveryMalformedHostOrPortAsBadAddress) {
  const std::string label64(64, 'a');
  // One character more in the last label gives 254, just past the limit, while each label stays
  // within 63.
  const std::string host254 = std::string(63, 'a') + "." + std::string(63, 'a') + "." + std::string(63, 'a') +
                              "." + std::string(62, 'b');
  const std::pair<std::string, std::string> cases[] = {
      {"cs2.example", "0"},       {"cs2.example", "-1"},      {"cs2.example", "65536"},
      {"cs2.example", "27015a"},  {"cs2.example", ""},        {"cs2.example", "+"},
      {"cs2.example", "-"},       {"cs2.example", "++1"},     {"cs2.example", "99999999999999999999"},
      {"", "27015"},              {"   ", "27015"},           {"cs2.example.", "27015"},
      {"cs2..example", "27015"},  {".cs2", "27015"},          {label64 + ".example", "27015"},
      {host254, "27015"},         {"192.168.1.256", "27015"}, {"192.168.01.20", "27015"},
      {"192.168.1", "27015"},     {"10.0.0", "27015"},        {"1.cs2.example", "27015"},
      {"0x7f.example", "27015"},  {"0Xab", "27015"},          {"[::1]", "27015"},
      {"::1", "27015"},           {"cs2.example:27015", "27015"}, {"cs2_box", "27015"},
      {"cs2 box", "27015"},       {"c\u00e9.example", "27015"},
  };
  for (const auto& [host, port] : cases) {
    auto got = parse_address(host, port);
    ASSERT_FALSE(got) << "'" << host << "' '" << port << "'";
    EXPECT_EQ(got.error(), server::ServerError::BadAddress);
  }
}

TEST(IsPrivateAddress, KnowsTheLocalBlocksAndLocalNames) {
  const std::pair<std::string_view, bool> cases[] = {
      {"  LocalHost. ", true}, {"printer.lan", true},     {"nas.home.arpa", true},   {"box.local", true},
      {"cs2box", true},        {"", true},                {"172.31.255.255", true},  {"100.64.0.1", true},
      {"169.254.10.1", true},  {"127.0.0.2", true},       {"10.1.2.3", true},        {"192.168.1.20", true},
      {"box.LOCAL..", true},   {"cs2.example", false},    {"8.8.8.8", false},        {"172.32.0.1", false},
      {"100.128.0.1", false},  {"192.169.0.1", false},    {"0.0.0.0", false},        {"255.255.255.255", false},
      {"203.0.113.5", false},  {"10.example", false},     {"local.example", false},
  };
  for (const auto& [host, want] : cases) EXPECT_EQ(is_private_address(host), want) << "'" << host << "'";
}

}  // namespace
}  // namespace tovrin::core::setup::address
