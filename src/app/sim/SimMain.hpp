#pragma once
// `digduel sim [options]`: the game scene on the headless runner, driven by a
// script, a bot or a replay. The state goes to `out`, messages to `err`.
// Exit status: 0 done, 2 bad usage or a bad file, 1 an internal error.
#include <iosfwd>
#include <string>
#include <vector>

int SimMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in);
