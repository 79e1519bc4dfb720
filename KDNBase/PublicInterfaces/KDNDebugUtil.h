#ifndef KDNDebugUtil_h
#define KDNDebugUtil_h
// The trace scope and the process-wide trace state.
//
// Every function opens a scope as its first statement:
//
//   HRESULT KDNFoo::Bar(...)
//   {
//     KDN_DEBUG_SCOPE("KDNFoo::Bar");
//     ...
//     KDN_TRACE("value '", usValue, "'");          // scope message, trace gate
//   }
//
// The scope measures the elapsed wall time of the function and writes begin and
// end lines according to the trace level, which is read once from the
// environment variable "KDN_DEBUG" when the first scope of the process opens:
//
//   "ON", "ON1" level 1   end lines of scopes of at least one second and of
//                         always-log scopes, begin lines of always-log scopes,
//                         every ordinary trace statement
//   "ON2"       level 2   the same end lines; no begin line, no trace statement
//   "ON3"       level 3   indented begin and end lines of every scope, every
//                         trace statement
//   "ONT"       level T   (-1) the method profiler; tracing itself stays off
//   otherwise   level 0   nothing
//
// The value has its blanks removed at both ends and is compared with case.
//
// Two gates decide every other trace line of the system:
//   the trace gate (IsTraceOn): tracing is on and the level is not 2; ordinary
//     trace statements, scope messages and dumps;
//   the error gate (IsErrorTraceOn): tracing is on, or the level is T;
//     internal-error lines.
//
// All trace output goes to std::cout, one line at a time, each line ended by a
// line feed.
//
// Trace macros (a scope declared with KDN_DEBUG_SCOPE is named kdnDebugScope):
//   KDN_DEBUG_SCOPE(ctx)             opens a scope named ctx (a string literal:
//                                    class name, "::" and method name)
//   KDN_DEBUG_SCOPE_ALWAYS_LOG(ctx)  the same for an always-log scope
//   KDN_TRACE(parts...)              through the trace gate: the scope's context,
//                                    ":", its line, " -> " and the parts
//   KDN_TRACE_IN(scope, parts...)    the same for a scope object of another name
//   KDN_TRACE_LINE(parts...)         through the trace gate: the parts alone
//   KDN_ERROR_TRACE_LINE(parts...)   through the error gate: the parts alone
// The parts are written one after the other without separators: texts
// (CATUnicodeString, CATString, char pointers), numbers, single characters;
// an unsigned char (a flag) is written as its number.
//
// Tests: SetClockFunction replaces the clock (milliseconds), and
// ResetTraceStateForTests puts the trace state back to what it is before the
// first scope, so that the next scope reads "KDN_DEBUG" again.

#include <ostream>

#include "CATString.h"
#include "CATUnicodeString.h"

class KDNDebugUtil {
 public:
  // Every function opens a scope: with tracing and profiling off (the usual
  // case) opening and closing one costs two tests.
  KDNDebugUtil(const char* iContext, int iLine, unsigned char iAlwaysLog = 0)
      : m_pcContext(iContext), m_iLine(iLine), m_bAlwaysLog(iAlwaysLog), m_dStart(0) {
    if (!s_bInitialized || s_GlobalTraceLevel == -1 || s_bGlobalDebugStatus) Open();
  }
  ~KDNDebugUtil() {
    if (s_GlobalTraceLevel == -1 || s_bGlobalDebugStatus) Close();
  }

  // The context, or a fixed complaint when the scope was closed already.
  const char* GetContextCharPtr() const;
  int GetLineNumber() const;

  // Writes the end line of the scope when its level and duration call for it,
  // with " at " and the time of day when iWithTime is set, and gives the
  // elapsed seconds as text (empty when not measured).
  void LogElapsedTime(const CATUnicodeString& iSuffix, unsigned char iWithTime,
                      CATUnicodeString* oSeconds) const;

  static unsigned char GetDebugStatus();
  // 0 off, 1, 2, 3, or -1 for the profiler level T.
  static int GetDebugTraceLevel();
  static unsigned char GetSuperDebugMode();
  // Switches super-debug mode (level 3 until switched off again; at level T a
  // profiler scope "SuperDebug"). The path is not used: output stays on std::cout.
  // The command headers "KDNSuperDebugOnCmdHdr" and "KDNSuperDebugOffCmdHdr"
  // follow: the one that would switch to the mode in force becomes
  // unavailable, the other available; a header not declared is skipped.
  static void SetSuperDebugMode(const CATUnicodeString& iPath, const unsigned char& iOn);
  // Format (strftime conventions) of the time of day in always-log end lines.
  static void SetDatetimeFormatString(const CATUnicodeString& iFormat);

  // The two gates (see above).
  static int IsTraceOn();
  static int IsErrorTraceOn();

  // Writes the parts and a line feed to the trace output, with no gate.
  template <class... T>
  static void WriteLine(const T&... iParts) {
    std::ostream& os = Stream();
    (Put(os, iParts), ...);
    os << '\n';
  }
  static std::ostream& Stream();
  static void Put(std::ostream& os, const CATUnicodeString& iText);
  static void Put(std::ostream& os, const CATString& iText);
  static void Put(std::ostream& os, const char* iText);
  static void Put(std::ostream& os, unsigned char iFlag);
  template <class T>
  static void Put(std::ostream& os, const T& iValue) {
    os << iValue;
  }

  // ---- seams ----
  // The clock the scopes read: elapsed wall time in milliseconds from a fixed
  // origin. Null restores the default (wall-clock milliseconds since the
  // process started). While one is set, the profiler reads it too instead of
  // the performance counter.
  typedef double (*ClockFunction)();
  static void SetClockFunction(ClockFunction iClock);
  static ClockFunction GetClockFunction();
  static double GetClockMilliseconds();

  // Test only: back to the state before the first scope of the process (not
  // read, off, level 0, depth -1, default date format, super-debug off), and
  // no profiler (the next one reads its variables again).
  static void ResetTraceStateForTests();

 private:
  KDNDebugUtil(const KDNDebugUtil&) = delete;
  KDNDebugUtil& operator=(const KDNDebugUtil&) = delete;

  // The begin and end of a scope while tracing or profiling.
  void Open();
  void Close();
  void OutputString(const CATUnicodeString& iText, const CATUnicodeString& iSuffix);
  static void Initialize();
  static void SwitchHeaders(unsigned char iOnAvailable);
  CATUnicodeString IndentedText() const;

  const char* m_pcContext;
  int m_iLine;
  unsigned char m_bAlwaysLog;
  double m_dStart;  // milliseconds; 0 when opened while tracing was off

  static unsigned char s_bInitialized;
  static unsigned char s_bGlobalDebugStatus;
  static int s_GlobalTraceLevel;
  static int s_GlobalIndentLevel;
  // The depth as decimal text and the date format, made on first use so that
  // scopes opened by other start-up code never see them unmade.
  static CATUnicodeString& s_usGlobalIndentLevel();
  static CATUnicodeString& s_usDatetimeFormatString();
  static unsigned char s_bSuperDebugMode;
  static unsigned char s_bOrigDebugStatus;
  static int s_OrigTraceLevel;
};

#define KDN_DEBUG_SCOPE(iContext) KDNDebugUtil kdnDebugScope(iContext, __LINE__, 0)
#define KDN_DEBUG_SCOPE_ALWAYS_LOG(iContext) KDNDebugUtil kdnDebugScope(iContext, __LINE__, 1)

#define KDN_TRACE_IN(scope, ...)                                                               \
  do {                                                                                         \
    if (KDNDebugUtil::IsTraceOn())                                                             \
      KDNDebugUtil::WriteLine((scope).GetContextCharPtr(), ":", (scope).GetLineNumber(), " -> ", \
                              __VA_ARGS__);                                                    \
  } while (0)

#define KDN_TRACE(...) KDN_TRACE_IN(kdnDebugScope, __VA_ARGS__)

#define KDN_TRACE_LINE(...)                                             \
  do {                                                                  \
    if (KDNDebugUtil::IsTraceOn()) KDNDebugUtil::WriteLine(__VA_ARGS__); \
  } while (0)

#define KDN_ERROR_TRACE_LINE(...)                                            \
  do {                                                                       \
    if (KDNDebugUtil::IsErrorTraceOn()) KDNDebugUtil::WriteLine(__VA_ARGS__); \
  } while (0)

#endif
