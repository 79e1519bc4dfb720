#ifndef CATApplication_h
#define CATApplication_h
// The application's event loop: one-shot time-outs.
//
//   CATApplication* pApplication = CATApplication::MainApplication();
//   pApplication->AddTimeOut(200, pCommand, pData, &Poll);       // Poll(pCommand, 200, pData) in 200 ms
//   pApplication->RemoveTimeOut(pCommand, pData, &Poll);         // or no call at all
//
// A time-out fires once: its callback is called a single time, from the loop
// (never from AddTimeOut), on the loop's thread, when its delay has passed;
// a callback that wants to be called again adds its time-out anew. Due
// time-outs fire in the order of their due times, those due at the same time
// in the order they were added. A time-out is removed by RemoveTimeOut (every
// pending one of the same client, data and callback), and, when its client
// command is destroyed, with every other pending one of that command.
//
// A time-out may carry a release function for its data: it is called, once,
// when the time-out is dropped without firing (RemoveTimeOut, destruction of
// its client), so that data handed over with it is never lost. Once the
// callback has been called the data belongs to the callback again.
//
// The loop also runs the command selector (CATCommandSelector.h): the
// delayed destructions the commands asked for and their activation requests.
//
// Running the loop (the host program, scripts and tests):
//   RunUntilIdle  carries out the queued destructions and activations and
//                 fires every time-out that is due now, also what the
//                 callbacks add and that is due at once, until none is left;
//                 it returns the number of time-outs fired and never waits.
//   RunFor        runs the loop for that many milliseconds: fires what is due
//                 and sleeps until the next due time in between.
// The time comes from a clock, the monotonic clock of the system unless a test
// sets one of its own (SetClock), with which it decides when time-outs are due
// and how the loop sleeps (a test clock's Sleep moves its time on). A callback
// that adds its time-out anew with no delay keeps RunUntilIdle busy for good.
//
// MainApplication is the application of the process: the first one made, or
// one made on first use when there is none (an interactive one, with a
// display: CATInteractiveApplication.h). Every application and command is
// used from the one thread of the session.

#include <map>
#include <utility>

class CATCommand;

class CATApplication {
 public:
  typedef void (*TimeOutCallback)(CATCommand* iClient, int iArgument, void* iData);
  typedef void (*TimeOutRelease)(void* iData);

  // The clock of the loop: milliseconds of a monotonic time, and a sleep of
  // (at most) that many milliseconds.
  class Clock {
   public:
    virtual ~Clock();
    virtual long long NowMilliseconds() = 0;
    virtual void Sleep(long long iMilliseconds) = 0;
  };

  CATApplication();
  // Drops the pending time-outs (releasing their data).
  virtual ~CATApplication();

  static CATApplication* MainApplication();

  // A time-out iMilliseconds from now (a negative delay counts as 0). The
  // callback receives the client, iMilliseconds and the data; iClient may be
  // null (a time-out of no command), iCallback may not (nothing is added).
  void AddTimeOut(int iMilliseconds, CATCommand* iClient, void* iData, TimeOutCallback iCallback,
                  TimeOutRelease iRelease = nullptr);
  // Removes every pending time-out of that client, data and callback.
  void RemoveTimeOut(CATCommand* iClient, void* iData, TimeOutCallback iCallback);

  // The number of pending time-outs, of all clients or of one.
  int GetTimeOutCount() const { return static_cast<int>(_timeOuts.size()); }
  int GetTimeOutCount(const CATCommand* iClient) const;

  int RunUntilIdle();
  int RunFor(long long iMilliseconds);

  // The clock (not owned; null: the system's monotonic clock again).
  void SetClock(Clock* iClock) { _clock = iClock; }
  // The time of the loop's clock, in milliseconds: what due times are
  // measured in.
  long long NowMilliseconds() { return Now(); }

  // Called by a command being destroyed: its time-outs are dropped in every
  // application.
  static void ForgetClient(const CATCommand* iClient);

 private:
  CATApplication(const CATApplication&) = delete;
  CATApplication& operator=(const CATApplication&) = delete;

  struct TimeOut {
    CATCommand* client;
    void* data;
    TimeOutCallback callback;
    TimeOutRelease release;
    int argument;
  };
  // Keyed by due time, then by the order of adding.
  typedef std::map<std::pair<long long, unsigned long long>, TimeOut> TimeOuts;

  long long Now();
  // Fires the earliest time-out if it is due by iNow; whether one fired.
  bool FireOneDue(long long iNow);
  // Removes the time-outs iMatch selects and releases their data.
  template <class Match>
  void Drop(Match iMatch);

  TimeOuts _timeOuts;
  unsigned long long _sequence = 0;
  Clock* _clock = nullptr;
};

#endif
