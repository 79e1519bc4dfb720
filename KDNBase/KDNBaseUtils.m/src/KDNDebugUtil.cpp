// The trace scope and the process-wide trace state.

#include "KDNDebugUtil.h"

#include <cstdio>
#include <iostream>

#include "CATClock.h"
#include "CATCommandHeader.h"
#include "CATTime.h"

#include "KDNEnvVarUtil.h"
#include "KDNMethodProfiler.h"

// Writes begin and end lines for code scopes, with elapsed times, or reports the scopes to a
// profiler. The trace state is static and shared by the whole process; it is read from KDN_DEBUG
// when the first scope opens or super debug is first switched. Opening a scope notes the start
// time and closing it works out the duration, so the two must come in pairs, above all at level 3,
// where they also move the indentation. Super debug raises the level to 3 for a while and
// afterwards restores the saved state.
unsigned char KDNDebugUtil::s_bInitialized = 0;
unsigned char KDNDebugUtil::s_bGlobalDebugStatus = 0;
int KDNDebugUtil::s_GlobalTraceLevel = 0;
int KDNDebugUtil::s_GlobalIndentLevel = -1;
unsigned char KDNDebugUtil::s_bSuperDebugMode = 0;
unsigned char KDNDebugUtil::s_bOrigDebugStatus = 0;
int KDNDebugUtil::s_OrigTraceLevel = 0;

namespace {

const char* const kDefaultDatetimeFormat = "%Y-%m-%d/%H:%M:%S";
const char* const kClosedContext = "KDNDebugUtil::GetContextCharPtr -> m_pcContext == NULL !";

// Null means that the default clock is used; a function set here replaces it for all time
// measurements of the trace.
KDNDebugUtil::ClockFunction g_Clock = nullptr;

// Wall-clock milliseconds since the process started.
double DefaultClock() { return static_cast<double>(CATClockMilliseconds()); }

// Makes the command header of that name available or unavailable; a header
// that is not declared is skipped.
void SwitchHeader(const char* iHeaderName, unsigned char iAvailable) {
  CATCommandHeader* pHeader = nullptr;
  if (FAILED(CATAfrGetCommandHeader(CATString(iHeaderName), pHeader)) || pHeader == nullptr) return;
  if (iAvailable)
    pHeader->BecomeAvailable();
  else
    pHeader->BecomeUnavailable();
}

// Enter and Leave must be given the same name, so both build it here. A long context is cut to fit
// the buffer, in the same way both times.
void ProfilerName(const char* iContext, int iLine, char (&oName)[2048]) {
  std::snprintf(oName, sizeof(oName), "%s:%d", iContext ? iContext : "", iLine);
}

}  // namespace

// Kept until the process ends: scopes may still close while other libraries'
// objects are destroyed at exit.
CATUnicodeString& KDNDebugUtil::s_usGlobalIndentLevel() {
  static CATUnicodeString* const text = new CATUnicodeString();
  return *text;
}

CATUnicodeString& KDNDebugUtil::s_usDatetimeFormatString() {
  static CATUnicodeString* const format = new CATUnicodeString(kDefaultDatetimeFormat);
  return *format;
}

void KDNDebugUtil::Open() {
  if (!s_bInitialized) Initialize();

  // Level -1 is the profiler mode. It works with the debug status off, so this has to come before
  // the test of that status.
  if (s_GlobalTraceLevel == -1) {
    char name[2048];
    ProfilerName(m_pcContext, m_iLine, name);
    KDNMethodProfiler::Enter(name);
  }

  if (!s_bGlobalDebugStatus) return;

  m_dStart = GetClockMilliseconds();

  // At level 1 a begin line is written just for scopes marked to be logged in any case; level 2
  // writes none at all.
  if (s_GlobalTraceLevel == 1) {
    if (m_bAlwaysLog) OutputString(GetContextCharPtr(), " begin");
  } else if (s_GlobalTraceLevel == 3) {
    // The level starts at -1, so the outermost scope gets 0 and a scope inside it gets 1.
    ++s_GlobalIndentLevel;
    s_usGlobalIndentLevel().BuildFromNum(s_GlobalIndentLevel);
    OutputString(IndentedText(), " begin");
  }
}

// Undoes Open in the same order: the profiler first, then the trace. The context is cleared last
// because the lines before it still need it.
void KDNDebugUtil::Close() {
  if (s_GlobalTraceLevel == -1) {
    char name[2048];
    ProfilerName(m_pcContext, m_iLine, name);
    KDNMethodProfiler::Leave(name);
  }

  if (!s_bGlobalDebugStatus) return;

  CATUnicodeString seconds;
  // Writes its own line where the level calls for one, and hands back the duration as text for the
  // level 3 line below.
  LogElapsedTime(CATUnicodeString(), m_bAlwaysLog, &seconds);

  if (s_GlobalTraceLevel == 3) {
    // Built again because scopes opened inside this one have left their own, deeper number in the
    // shared text.
    s_usGlobalIndentLevel().BuildFromNum(s_GlobalIndentLevel);
    OutputString(IndentedText(), CATUnicodeString(" end: ") + seconds + " sec.");
    --s_GlobalIndentLevel;
  }

  // Text put out through this object after closing shows the fixed closed-context message instead
  // of the name.
  m_pcContext = nullptr;
}

void KDNDebugUtil::Initialize() {
  // Set first: the scopes of the functions called here must not read the
  // variable again.
  s_bInitialized = 1;

  CATUnicodeString value;
  // An undefined variable fails with a warning that is not needed here.
  (void)KDNEnvVarUtil::GetEnvVarValue("KDN_DEBUG", &value);
  // Blanks around the value do not matter: " ON2 " is read as "ON2".
  value = value.Strip(CATUnicodeString::CATStripModeBoth, CATUnicodeChar(' '));

  const char* line = "debug off";
  // "ON" and "ON1" mean the same. A value outside this chain, such as "ON4", ends in the last
  // branch and switches tracing off.
  if (value == "ON" || value == "ON1") {
    s_GlobalTraceLevel = 1;
    s_bGlobalDebugStatus = 1;
    line = "debug on (level 1)";
  } else if (value == "ON2") {
    s_GlobalTraceLevel = 2;
    s_bGlobalDebugStatus = 1;
    line = "debug on (level 2)";
  } else if (value == "ON3") {
    s_GlobalTraceLevel = 3;
    s_bGlobalDebugStatus = 1;
    line = "debug on (level 3)";
  } else if (value == "ONT") {
    s_GlobalTraceLevel = -1;
    // The status stays off in profiler mode, so scopes write no begin or end lines while the
    // profiler is fed.
    s_bGlobalDebugStatus = 0;
    line = "debug on (level T)";
  } else {
    s_GlobalTraceLevel = 0;
    s_bGlobalDebugStatus = 0;
  }
  WriteLine(line);
}

const char* KDNDebugUtil::GetContextCharPtr() const { return m_pcContext ? m_pcContext : kClosedContext; }

int KDNDebugUtil::GetLineNumber() const { return m_iLine; }

CATUnicodeString KDNDebugUtil::IndentedText() const {
  CATUnicodeString text(s_usGlobalIndentLevel());
  text += "\t|";
  // Level 0 gets no blanks and level 2 gets two, so a scope Foo at level 2 reads as the number 2,
  // a tab, a bar, two blanks and Foo.
  if (s_GlobalIndentLevel > 0) text += CATUnicodeString(CATUnicodeChar(' '), static_cast<size_t>(s_GlobalIndentLevel));
  text += GetContextCharPtr();
  return text;
}

void KDNDebugUtil::LogElapsedTime(const CATUnicodeString& iSuffix, unsigned char iWithTime,
                                  CATUnicodeString* oSeconds) const {
  float elapsed = 0;
  CATUnicodeString seconds;
  // Measured for levels 1 to 3 or a scope marked to be logged; otherwise the seconds stay empty
  // and the clock is not read.
  if ((s_GlobalTraceLevel >= 1 && s_GlobalTraceLevel <= 3) || m_bAlwaysLog) {
    elapsed = static_cast<float>((GetClockMilliseconds() - m_dStart) / 1000.0);
    seconds.BuildFromNum(static_cast<double>(elapsed), "%g");
  }

  // Levels 1 and 2 report slow scopes only: 0.4 seconds gives no line, 1.5 seconds does. A scope
  // marked to be logged gives a line whatever its duration, at level 3 too.
  if (s_bGlobalDebugStatus && (s_GlobalTraceLevel == 1 || s_GlobalTraceLevel == 2 || m_bAlwaysLog) &&
      (m_bAlwaysLog || elapsed >= 1.0f)) {
    CATUnicodeString timeText;
    if (iWithTime) timeText = CATUnicodeString(" at ") + CATTime::GetCurrentLocalTime().ConvertToString(s_usDatetimeFormatString());
    WriteLine(GetContextCharPtr(), ":", m_iLine, " end: ", seconds, " sec.", timeText, " ", iSuffix);
  }

  if (oSeconds) *oSeconds = seconds;
}

void KDNDebugUtil::OutputString(const CATUnicodeString& iText, const CATUnicodeString& iSuffix) {
  // Level 2 is kept for the lines of slow scopes, so free text is held back there. IsTraceOn
  // applies the same condition.
  if (!s_bGlobalDebugStatus || s_GlobalTraceLevel == 2) return;
  if (iSuffix.IsNull())
    WriteLine(iText);
  else
    WriteLine(iText, ":", m_iLine, iSuffix);
}

unsigned char KDNDebugUtil::GetDebugStatus() { return s_bGlobalDebugStatus; }

int KDNDebugUtil::GetDebugTraceLevel() { return s_GlobalTraceLevel; }

unsigned char KDNDebugUtil::GetSuperDebugMode() { return s_bSuperDebugMode; }

int KDNDebugUtil::IsTraceOn() { return s_bGlobalDebugStatus && s_GlobalTraceLevel != 2; }

// Errors are traced in profiler mode and at level 2 as well, where IsTraceOn says no.
int KDNDebugUtil::IsErrorTraceOn() { return s_bGlobalDebugStatus || s_GlobalTraceLevel == -1; }

void KDNDebugUtil::SetDatetimeFormatString(const CATUnicodeString& iFormat) { s_usDatetimeFormatString() = iFormat; }

// Makes one of the two commands available and the other not, so that the user is offered just the
// switch that changes the present state.
void KDNDebugUtil::SwitchHeaders(unsigned char iSuperDebugOn) {
  SwitchHeader("KDNSuperDebugOnCmdHdr", iSuperDebugOn ? 0 : 1);
  SwitchHeader("KDNSuperDebugOffCmdHdr", iSuperDebugOn ? 1 : 0);
}

void KDNDebugUtil::SetSuperDebugMode(const CATUnicodeString& /*iPath*/, const unsigned char& iOn) {
  if (!s_bInitialized) Initialize();

  // In profiler mode super debug becomes a profiler section of its own; levels and saved state are
  // left alone.
  if (s_GlobalTraceLevel == -1) {
    if (iOn) {
      KDNMethodProfiler::Enter("SuperDebug");
      SwitchHeaders(1);
    } else {
      SwitchHeaders(0);
      KDNMethodProfiler::Leave("SuperDebug");
    }
    return;
  }

  if (iOn) {
    // Switching on a second time must not save again, or level 3 would be taken for the original
    // level.
    if (s_bSuperDebugMode) return;
    // Saved before being overwritten. Coming from "ON2", status 1 and level 2 are saved, level 3
    // applies in between, and switching off brings back level 2.
    s_bOrigDebugStatus = s_bGlobalDebugStatus;
    s_OrigTraceLevel = s_GlobalTraceLevel;
    s_bSuperDebugMode = 1;
    s_bGlobalDebugStatus = 1;
    s_GlobalTraceLevel = 3;
    SwitchHeaders(1);
  } else {
    // Without a preceding switch-on nothing has been saved, and restoring would set status and
    // level to 0.
    if (!s_bSuperDebugMode) return;
    s_bGlobalDebugStatus = s_bOrigDebugStatus;
    s_GlobalTraceLevel = s_OrigTraceLevel;
    s_bOrigDebugStatus = 0;
    s_OrigTraceLevel = 0;
    s_bSuperDebugMode = 0;
    SwitchHeaders(0);
  }
}

std::ostream& KDNDebugUtil::Stream() { return std::cout; }

void KDNDebugUtil::Put(std::ostream& os, const CATUnicodeString& iText) { os << iText.ConvertToChar(); }

void KDNDebugUtil::Put(std::ostream& os, const CATString& iText) { os << iText.CastToCharPtr(); }

void KDNDebugUtil::Put(std::ostream& os, const char* iText) {
  // Writing a null character pointer to a stream is not allowed, so a null text is written as
  // nothing.
  if (iText) os << iText;
}

// Converted to int so that a flag appears as 0 or 1 and not as an unprintable character.
void KDNDebugUtil::Put(std::ostream& os, unsigned char iFlag) { os << static_cast<int>(iFlag); }

void KDNDebugUtil::SetClockFunction(ClockFunction iClock) { g_Clock = iClock; }

KDNDebugUtil::ClockFunction KDNDebugUtil::GetClockFunction() { return g_Clock; }

double KDNDebugUtil::GetClockMilliseconds() { return g_Clock ? g_Clock() : DefaultClock(); }


// Puts the trace state back to its starting values, so the next scope reads KDN_DEBUG again. A
// clock set through SetClockFunction stays in place.
void KDNDebugUtil::ResetTraceStateForTests() {
  s_bInitialized = 0;
  s_bGlobalDebugStatus = 0;
  s_GlobalTraceLevel = 0;
  s_GlobalIndentLevel = -1;
  s_usGlobalIndentLevel() = "";
  s_usDatetimeFormatString() = kDefaultDatetimeFormat;
  s_bSuperDebugMode = 0;
  s_bOrigDebugStatus = 0;
  s_OrigTraceLevel = 0;
  KDNMethodProfiler::ResetForTests();
}
