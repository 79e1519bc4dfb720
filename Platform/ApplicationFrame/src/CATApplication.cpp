// The application's event loop: one-shot time-outs, and the command
// selector's activations and delayed destructions.

#include "CATApplication.h"

#include <time.h>

#include <algorithm>
#include <vector>

#include "CATCommand.h"
#include "CATCommandSelector.h"
#include "CATInteractiveApplication.h"

namespace {

// The applications alive, in the order they were made.
std::vector<CATApplication*>& LiveApplications() {
  static std::vector<CATApplication*>* s_applications = new std::vector<CATApplication*>();  // kept until exit
  return *s_applications;
}

// The monotonic clock doesn't jump when the wall clock is set, so due times stay valid. 2 s and
// 345678901 ns give 2345.
long long SystemMonotonicMilliseconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// 1500 ms becomes 1 s and 500000000 ns, as nanosleep wants the nanoseconds below one billion. A
// signal can end the sleep early; RunFor then reads the clock again and sleeps for the rest.
void SystemSleepMilliseconds(long long iMilliseconds) {
  if (iMilliseconds <= 0) return;
  struct timespec delay = {static_cast<time_t>(iMilliseconds / 1000),
                           static_cast<long>((iMilliseconds % 1000) * 1000000)};
  nanosleep(&delay, nullptr);
}

}  // namespace

// ---- the loop ----

CATApplication::Clock::~Clock() = default;

CATApplication::CATApplication() { LiveApplications().push_back(this); }

// Off the list before the time-outs are dropped, so a release function that calls MainApplication
// or ForgetClient doesn't come upon an application being destroyed.
CATApplication::~CATApplication() {
  std::vector<CATApplication*>& live = LiveApplications();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  Drop([](const TimeOut&) { return true; });
}

CATApplication* CATApplication::MainApplication() {
  std::vector<CATApplication*>& live = LiveApplications();
  if (live.empty()) new CATInteractiveApplication();  // registers itself; kept until exit
  return live.front();
}

long long CATApplication::Now() { return _clock ? _clock->NowMilliseconds() : SystemMonotonicMilliseconds(); }

void CATApplication::AddTimeOut(int iMilliseconds, CATCommand* iClient, void* iData, TimeOutCallback iCallback,
                                TimeOutRelease iRelease) {
  if (!iCallback) return;
  const long long due = Now() + std::max(iMilliseconds, 0);
  // The key is the due time, then a running number: two time-outs due at 500 fire in the order
  // they were added, and neither replaces the other.
  _timeOuts.emplace(std::make_pair(due, _sequence++), TimeOut{iClient, iData, iCallback, iRelease, iMilliseconds});
}

template <class Match>
void CATApplication::Drop(Match iMatch) {
  // Taken out first: a release function may add or remove time-outs.
  std::vector<TimeOut> dropped;
  for (auto it = _timeOuts.begin(); it != _timeOuts.end();) {
    if (iMatch(it->second)) {
      dropped.push_back(it->second);
      it = _timeOuts.erase(it);
    } else {
      ++it;
    }
  }
  for (const TimeOut& timeOut : dropped)
    if (timeOut.release) timeOut.release(timeOut.data);
}

void CATApplication::RemoveTimeOut(CATCommand* iClient, void* iData, TimeOutCallback iCallback) {
  // Client, data and callback must all match; a time-out added twice with the same three is
  // removed twice over.
  Drop([&](const TimeOut& t) { return t.client == iClient && t.data == iData && t.callback == iCallback; });
}

int CATApplication::GetTimeOutCount(const CATCommand* iClient) const {
  return static_cast<int>(std::count_if(_timeOuts.begin(), _timeOuts.end(),
                                        [iClient](const TimeOuts::value_type& t) { return t.second.client == iClient; }));
}

void CATApplication::ForgetClient(const CATCommand* iClient) {
  // Copied: a release function may destroy an application.
  const std::vector<CATApplication*> live = LiveApplications();
  for (CATApplication* application : live) {
    const std::vector<CATApplication*>& now = LiveApplications();
    // The list is read again for each application, because an earlier release function may have
    // destroyed this one.
    if (std::find(now.begin(), now.end(), application) == now.end()) continue;
    application->Drop([iClient](const TimeOut& t) { return t.client == iClient; });
  }
}

bool CATApplication::FireOneDue(long long iNow) {
  // The table is sorted by due time, so when its first entry is not due yet, none is.
  if (_timeOuts.empty() || _timeOuts.begin()->first.first > iNow) return false;
  // Out of the table before the call: the callback may add it anew, remove
  // others, or destroy its client.
  const TimeOut timeOut = _timeOuts.begin()->second;
  _timeOuts.erase(_timeOuts.begin());
  CATCommandSelector::EnterCallback();
  // A destructor, so that the callback count is brought back down even when the callback throws.
  // The release function is not called for a time-out that fires: its data is then the callback's
  // concern.
  struct Leave {
    ~Leave() { CATCommandSelector::LeaveCallback(); }
  } leave;
  timeOut.callback(timeOut.client, timeOut.argument, timeOut.data);
  return true;
}

// Pending destructions go first, then activations, and a time-out fires only when neither is left.
// After each step the loop starts from the top, so what one callback causes is settled before the
// next callback runs.
int CATApplication::RunUntilIdle() {
  int fired = 0;
  for (;;) {
    if (CATCommandSelector::DestroyPending() > 0) continue;
    if (CATCommandSelector::ActivateNext()) continue;
    if (!FireOneDue(Now())) break;
    ++fired;
  }
  return fired;
}

int CATApplication::RunFor(long long iMilliseconds) {
  const long long end = Now() + std::max(iMilliseconds, 0LL);
  int fired = 0;
  for (;;) {
    fired += RunUntilIdle();
    const long long now = Now();
    if (now >= end) return fired;
    long long next = end;
    // Sleeps no longer than to the next time-out. For a run of 1000 ms with one due at 300, it
    // sleeps 300, fires it, then sleeps the other 700.
    if (!_timeOuts.empty()) next = std::min(next, _timeOuts.begin()->first.first);
    if (_clock)
      _clock->Sleep(next - now);
    else
      SystemSleepMilliseconds(next - now);
  }
}
