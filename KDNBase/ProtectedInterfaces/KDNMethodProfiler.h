#ifndef KDNMethodProfiler_h
#define KDNMethodProfiler_h
// The method profiler of trace level T (the base library's, shared inside the
// product: the rename tool keeps one of its own in another form, see Form).
//
// Every trace scope reports its entry and exit by its profiler name (context,
// ":" and line). The profiler keeps the open scopes on a stack, adds up per
// method the calls, the time and the time without children, with the callers
// and their counts, and writes a table of the totals to std::cout each time the
// outermost open scope ends:
//
//       Calls   |    Time    | Time/Calls |  No Child  | Method
//   -----------+------------+------------+------------+-------------------------
//            10 |       1500 |      150.0 |       1200 | KDNFoo::Bar:12
//               |            |            |            |  (     9) KDNFoo::Baz:40
//
// Only methods of more than 1000 ms are written, all of them when
// "KDN_PERFORMANCE_PRINTALL" is "ON". "KDN_PERFORMANCE_SORT" chooses the order:
// "m", "mr" (method name), "c", "cr" (calls), "t", "tr" (time), "tn", "tnr" or
// anything else (time without children; "r" descending).
//
// Times are whole milliseconds of the trace clock (KDNDebugUtil's clock).
//
// A program keeps a profiler of its own in another form (Form): another sort
// variable (same values and default), another stream, and the batch table,
// which lists every method without threshold in four columns:
//
//      Calls  |   Time   | No Child | Method
//   ---------+----------+----------+----------------------------------------
//           3 |       12 |        4 | renameStructure512
//             |          |          |  (     1) main376

#include <ostream>

#include "CATListOfCATString.h"
#include "CATRawCollPV.h"
#include "CATRawCollint.h"
#include "CATString.h"

class KDNMethodProfiler {
 public:
  struct Form {
    const char* sortVariable = "KDN_PERFORMANCE_SORT";
    std::ostream* stream = nullptr;  // null: the trace stream
    bool batchTable = false;
  };
  // A profiler of the program's own, opened and closed by name; its report is
  // written when the last open record closes.
  explicit KDNMethodProfiler(const Form& iForm);
  ~KDNMethodProfiler();
  KDNMethodProfiler(const KDNMethodProfiler&) = delete;
  KDNMethodProfiler& operator=(const KDNMethodProfiler&) = delete;
  void Open(const char* iName) { DoEnter(iName); }
  void Close(const char* iName) { DoLeave(iName); }

  static void Enter(const char* iName);
  static void Leave(const char* iName);

  // Reads the print-all flag from "KDN_PERFORMANCE_PRINTALL" (done by the
  // library's start-up; the profiler reads it itself if nobody did).
  static void InitPrintAllFlag();

  // The hash of a profiler name: h = h * 65599 + c over its bytes as signed
  // 8-bit values, wrapping at 32 bits.
  static int Hash(const char* iName);

  // Test only: forget the profiler and the print-all flag; the next Enter or
  // Leave makes a new profiler that reads both variables again.
  static void ResetForTests();

 private:
  struct Record {
    CATString name;
    double start = 0;
    double time = 0;
    double total = 0;
    double noChild = 0;
    int calls = 1;
    int hash = 0;
    CATListValCATString callerNames;
    CATRawCollint callerCounts;  // parallel to the names
    CATRawCollint callerHashes;  // parallel to the names
  };

  KDNMethodProfiler();
  static KDNMethodProfiler& Get();
  static double Now();

  void DoEnter(const char* iName);
  void DoLeave(const char* iName);
  void Report();
  static void MergeCallers(Record& ioInto, const Record& iFrom);
  static Record* At(const CATRawCollPV& iRecords, int iPosition) {
    return static_cast<Record*>(iRecords[iPosition]);
  }

  Form m_Form;
  int m_SortOrder;
  int m_OpenCount;
  CATRawCollPV m_Stack;    // owned records of the open scopes, the innermost last
  CATRawCollPV m_Results;  // owned per-method totals since the last report

  static KDNMethodProfiler* s_pProfiler;
  static unsigned char s_bPrintAllRead;
  static unsigned char s_bPrintAll;
};

#endif
