// The method profiler of trace level T.
//
// It opens no trace scope of its own (every scope reports to it) and reads its
// environment variables directly for the same reason.

#include "KDNMethodProfiler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "CATClock.h"
#include "KDNDebugUtil.h"

// Times nested named scopes and prints a table once the outermost one closes. Enter pushes a
// record with its start time and its caller onto a stack. Leave pops that record, turns the start
// into a duration, charges it to the enclosing record and merges the record into the results by
// name. When no scope is open any more, the results are sorted, printed and freed, and collecting
// starts afresh. Enter and Leave work on one shared instance, so they must come in pairs with
// equal names.
KDNMethodProfiler* KDNMethodProfiler::s_pProfiler = nullptr;
unsigned char KDNMethodProfiler::s_bPrintAllRead = 0;
unsigned char KDNMethodProfiler::s_bPrintAll = 0;

namespace {

// The index returned is the case number in Report's comparison, so the keys and that switch must
// change together: "cr" gives 3, calls descending. An unset variable or an unknown key gives 7,
// the same as "tnr".
int SortOrderFromEnv(const char* iVariable) {
  const char* value = std::getenv(iVariable);
  if (!value) return 7;
  static const char* const keys[] = {"m", "mr", "c", "cr", "t", "tr", "tn", "tnr"};
  for (int i = 0; i < 8; ++i)
    if (std::strcmp(value, keys[i]) == 0) return i;
  return 7;
}

}  // namespace

KDNMethodProfiler::KDNMethodProfiler() : KDNMethodProfiler(Form()) {}

KDNMethodProfiler::KDNMethodProfiler(const Form& iForm)
    : m_Form(iForm), m_SortOrder(SortOrderFromEnv(iForm.sortVariable)), m_OpenCount(0) {}

// A record sits either on the stack or in the results, so none is deleted twice. Scopes still open
// are freed without being printed.
KDNMethodProfiler::~KDNMethodProfiler() {
  for (int i = 1; i <= m_Stack.Size(); ++i) delete At(m_Stack, i);
  for (int i = 1; i <= m_Results.Size(); ++i) delete At(m_Results, i);
}

// Only the exact text ON sets the flag. The read mark is set in either case, so an unset variable
// is not looked up again at the next Get.
void KDNMethodProfiler::InitPrintAllFlag() {
  const char* value = std::getenv("KDN_PERFORMANCE_PRINTALL");
  s_bPrintAll = (value && std::strcmp(value, "ON") == 0) ? 1 : 0;
  s_bPrintAllRead = 1;
}

// Clearing the read mark makes the next Get look at the environment again, and the new instance
// reads its sort order again too. A reference taken from Get earlier must not be used after this.
void KDNMethodProfiler::ResetForTests() {
  delete s_pProfiler;
  s_pProfiler = nullptr;
  s_bPrintAllRead = 0;
  s_bPrintAll = 0;
}

KDNMethodProfiler& KDNMethodProfiler::Get() {
  if (!s_bPrintAllRead) InitPrintAllFlag();
  // Made on first use and kept for the life of the process.
  if (!s_pProfiler) s_pProfiler = new KDNMethodProfiler();
  return *s_pProfiler;
}

// Whole milliseconds of the performance counter (or of the clock a test set).
double KDNMethodProfiler::Now() {
  // Readings are cut to whole milliseconds, so a scope from 10.9 to 11.1 lasts 1 and one from 10.1
  // to 10.9 lasts 0.
  if (KDNDebugUtil::ClockFunction clock = KDNDebugUtil::GetClockFunction()) return std::floor(clock());
  const long long frequency = CATPerformanceFrequency();
  if (frequency <= 0) return 0;
  // With a frequency of 10000000, a counter of 123456789 gives 12 * 1000 + 3456789000 / 10000000 =
  // 12000 + 345 = 12345.
  const long long counter = CATPerformanceCounter();
  // Whole seconds and the remainder apart, so that nothing overflows.
  const long long ms = (counter / frequency) * 1000 + ((counter % frequency) * 1000) / frequency;
  return static_cast<double>(ms);
}

// Unsigned arithmetic lets the value wrap without undefined behaviour, and the signed char cast
// gives bytes above 127 the same result on every platform. "ab" gives 97 * 65599 + 98 = 6363201;
// null and empty names give 0. Equal hashes only preselect: callers compare the names as well.
int KDNMethodProfiler::Hash(const char* iName) {
  uint32_t hash = 0;
  if (iName)
    for (const char* p = iName; *p; ++p)
      hash = hash * 65599u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  return static_cast<int>(hash);
}

void KDNMethodProfiler::Enter(const char* iName) { Get().DoEnter(iName); }

void KDNMethodProfiler::Leave(const char* iName) { Get().DoLeave(iName); }

void KDNMethodProfiler::DoEnter(const char* iName) {
  Record* record = new Record();
  record->name = iName;
  record->start = Now();
  record->hash = Hash(iName);
  // The caller must be read before the new record is pushed, as the top would then be the record
  // itself. An outermost scope gets no caller.
  if (m_Stack.Size() > 0) {
    const Record& caller = *At(m_Stack, m_Stack.Size());
    record->callerNames.Append(caller.name);
    record->callerCounts.Append(1);
    record->callerHashes.Append(caller.hash);
  }
  m_Stack.Append(record);
  ++m_OpenCount;
}

// The three caller lists run in parallel, so an entry is added to all of them or to none. A caller
// known with count 2 that arrives with count 1 ends at 3.
void KDNMethodProfiler::MergeCallers(Record& ioInto, const Record& iFrom) {
  for (int i = 1; i <= iFrom.callerNames.Size(); ++i) {
    bool found = false;
    for (int j = 1; j <= ioInto.callerNames.Size(); ++j) {
      if (ioInto.callerHashes[j] == iFrom.callerHashes[i] && ioInto.callerNames[j] == iFrom.callerNames[i]) {
        ioInto.callerCounts[j] += iFrom.callerCounts[i];
        found = true;
        break;
      }
    }
    if (!found) {
      ioInto.callerNames.Append(iFrom.callerNames[i]);
      ioInto.callerCounts.Append(iFrom.callerCounts[i]);
      ioInto.callerHashes.Append(iFrom.callerHashes[i]);
    }
  }
}

// Unwinds to the nearest open record of that name. With A, B and C open, leaving A takes off C and
// B, which are deleted unreported; leaving an unknown X takes off all three and puts them back in
// their old order.
void KDNMethodProfiler::DoLeave(const char* iName) {
  CATRawCollPV setAside;  // innermost first
  const int openBefore = m_OpenCount;
  bool discardedBefore = false;
  double discardedNoChild = 0;
  Record* match = nullptr;

  while (m_Stack.Size() > 0) {
    Record* record = At(m_Stack, m_Stack.Size());
    m_Stack.RemovePosition(m_Stack.Size());
    if (discardedBefore) record->noChild -= discardedNoChild;
    if (record->name != iName) {
      discardedNoChild = record->noChild;
      discardedBefore = true;
      record->noChild = 0;
      setAside.Append(record);
      --m_OpenCount;
      continue;
    }
    match = record;
    break;
  }

  if (!match) {
    // Nothing matched: the stack is restored as it was (no-child times as changed).
    for (int i = setAside.Size(); i >= 1; --i) m_Stack.Append(setAside[i]);
    m_OpenCount = openBefore;
  } else {
    const double duration = Now() - match->start;
    match->time = duration;
    match->total += duration;
    match->noChild += duration;
    match->start = 0;
    // The match is already off the stack, so this counts the enclosing scopes only.
    const int n = m_Stack.Size();
    if (n > 0) {
      // Keeps recursion from counting twice in time, looking at the three nearest open scopes. If
      // A runs 100 ms and calls itself for 40, the inner record has time 0 and no-child 40, the
      // outer one time 100 and no-child 60; merged, both sums are 100, while total is 140.
      for (int k = 0; k < 3 && k < n; ++k) {
        const Record& other = *At(m_Stack, n - k);
        if (other.hash == match->hash && other.name == match->name) {
          match->time = 0;  // a recursive activation
          break;
        }
      }
      // The enclosing scope goes negative here while it is open; its own duration, added when it
      // leaves, brings it back up.
      At(m_Stack, n)->noChild -= match->total;
    }
    Record* merged = nullptr;
    for (int i = m_Results.Size(); i >= 1; --i) {
      Record* result = At(m_Results, i);
      if (result->hash == match->hash && result->name == match->name) {
        merged = result;
        break;
      }
    }
    // Ownership of the match ends here: it is either merged and deleted or handed to the results.
    if (merged) {
      merged->time += match->time;
      merged->calls += match->calls;
      merged->noChild += match->noChild;
      merged->total += match->total;
      MergeCallers(*merged, *match);
      delete match;
    } else {
      m_Results.Append(match);
    }
    --m_OpenCount;
    for (int i = 1; i <= setAside.Size(); ++i) delete At(setAside, i);
  }

  // Zero means the outermost scope has closed. A Leave with nothing open also gets here, with no
  // results.
  if (m_OpenCount == 0) Report();
}

void KDNMethodProfiler::Report() {
  auto less = [this](const Record* a, const Record* b) {
    switch (m_SortOrder) {
      case 0:
        return a->name.Compare(b->name) < 0;
      case 1:
        return b->name.Compare(a->name) < 0;
      case 2:
        return a->calls != b->calls ? a->calls < b->calls : a->time < b->time;
      case 3:
        return a->calls != b->calls ? a->calls > b->calls : a->time > b->time;
      case 4:
        return a->time != b->time ? a->time < b->time : a->calls < b->calls;
      case 5:
        return a->time != b->time ? a->time > b->time : a->calls > b->calls;
      case 6:
        if (a->noChild != b->noChild) return a->noChild < b->noChild;
        return a->time != b->time ? a->time < b->time : a->calls < b->calls;
      default:
        if (a->noChild != b->noChild) return a->noChild > b->noChild;
        return a->time != b->time ? a->time > b->time : a->calls > b->calls;
    }
  };
  std::vector<Record*> sorted;
  sorted.reserve(static_cast<size_t>(m_Results.Size()));
  for (int i = 1; i <= m_Results.Size(); ++i) sorted.push_back(At(m_Results, i));
  // From here on the sorted vector owns the records; both output branches delete each one after
  // its row.
  m_Results.RemoveAll();
  // Being stable, the sort leaves records that compare equal in the order in which their methods
  // first finished.
  std::stable_sort(sorted.begin(), sorted.end(), less);

  std::ostream& os = m_Form.stream ? *m_Form.stream : KDNDebugUtil::Stream();
  char buffer[128];
  // This form prints every method, whatever its time; the other one applies the 1000 ms limit.
  if (m_Form.batchTable) {
    os << '\n' << "   Calls  |   Time   | No Child | Method  " << '\n'
       << " ---------+----------+----------+----------------------------------------" << '\n';
    for (Record* r : sorted) {
      std::snprintf(buffer, sizeof(buffer), "%9d | %8d | %8d | ", r->calls, static_cast<int>(r->time),
                    static_cast<int>(r->noChild));
      os << buffer << r->name.CastToCharPtr() << '\n';
      for (int i = 1; i <= r->callerNames.Size(); ++i) {
        std::snprintf(buffer, sizeof(buffer), "%9s | %8s | %8s |  (%6d) ", " ", " ", " ", r->callerCounts[i]);
        os << buffer << r->callerNames[i].CastToCharPtr() << '\n';
      }
      delete r;
    }
    return;
  }
  bool anyLong = false;
  for (const Record* r : sorted)
    if (r->time > 1000) anyLong = true;
  if (anyLong) {
    os << std::endl;
    os << "    Calls   |    Time    | Time/Calls |  No Child  | Method  " << std::endl;
    os << " -----------+------------+------------+------------+---------------------------------" << std::endl;
  }
  for (Record* r : sorted) {
    // The limit is exclusive: a method with exactly 1000 ms is left out unless everything is to be
    // printed.
    if (s_bPrintAll || r->time > 1000) {
      const double perCall = r->calls != 0 ? r->time / r->calls : 0.0;
      // Only numbers go through the fixed buffer. Names are streamed directly, so their length
      // does not matter.
      std::snprintf(buffer, sizeof(buffer), "%11d | %10d | %10.1f | %10d | ", r->calls,
                    static_cast<int>(r->time), perCall, static_cast<int>(r->noChild));
      os << buffer << r->name.CastToCharPtr() << std::endl;
      for (int i = 1; i <= r->callerNames.Size(); ++i) {
        std::snprintf(buffer, sizeof(buffer), "%11s | %10s | %10s | %10s |  (%6d) ", " ", " ", " ", " ",
                      r->callerCounts[i]);
        os << buffer << r->callerNames[i].CastToCharPtr() << std::endl;
      }
    }
    delete r;
  }
}
