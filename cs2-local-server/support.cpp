#include "cs2-local-server/support.hpp"

#include "contract/json/value.hpp"
#include "cs2-server-link/private_file.hpp"
#include "cs2-server-link/state_file.hpp"

namespace cs2_local_server::support {

std::vector<std::string> server_secrets(const std::filesystem::path& state_path) {
  std::vector<std::string> out;
  auto state = cs2_server_link::state_file::read(state_path);
  if (!state) return out;
  if (!state->rcon_password.empty()) out.push_back(state->rcon_password);
  auto text = cs2_server_link::private_file::read_all(state->token_file());
  if (!text) return out;
  namespace json = tovrin::contract::json;
  auto root = json::parse(*text);
  if (!root || root->kind != json::Kind::Object) return out;
  if (const auto* token = root->find("token"); token && token->kind == json::Kind::String && !token->text.empty())
    out.push_back(token->text);
  return out;
}

}  // namespace cs2_local_server::support
