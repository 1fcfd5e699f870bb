/*
 * Measures milliseconds from a steady clock reading taken during static initialisation and
 * collects named marks in a list, which one mutex guards for both adding and copying.
 */
#include "platform/time/StartClock.hpp"

#include <chrono>
#include <mutex>

namespace eng {

namespace {
using Steady = std::chrono::steady_clock;
// Set during static initialisation, before main runs.
const Steady::time_point g_origin = Steady::now();
std::mutex g_lock;
std::vector<std::pair<std::string, double>>& List() {
  static std::vector<std::pair<std::string, double>> marks;
  return marks;
}
}  // namespace

double StartClock::Ms() { return std::chrono::duration<double, std::milli>(Steady::now() - g_origin).count(); }

void StartClock::Mark(const std::string& phase) {
  // Read before locking, so waiting for another thread does not inflate the mark.
  const double t = Ms();
  std::lock_guard<std::mutex> hold(g_lock);
  List().emplace_back(phase, t);
}

std::vector<std::pair<std::string, double>> StartClock::Marks() {
  std::lock_guard<std::mutex> hold(g_lock);
  return List();
}

}  // namespace eng
