// The control file: misbehaviour on request, per call or per action.

#include "KDNPdmPeerControl.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Turns the text of a control file into the behaviour of one call, in two stages. Parse splits the
// text into lines, remembers the current section and tries each setting on a scratch behaviour, so
// that a bad key or value is reported with its line number; accepted settings are kept as text in
// m_Settings. BehaviourFor, which needs a Parse before it, applies them afresh through the same
// ControlApply, from the general to the most special section, so that a later value replaces an
// earlier one. ControlApply hands the sync keys to ControlApplySync, which fills one script per
// part.
std::string ControlTrimmed(const std::string& iText) {
  const size_t begin = iText.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const size_t end = iText.find_last_not_of(" \t\r");
  return iText.substr(begin, end - begin + 1);
}

// Takes plain digits, so a sign, a blank or an empty text is refused, as is a number too large for
// a long; oValue then stays as it was. It also reads exit codes, the call numbers of sections and
// the N of syncWorking, not times alone.
bool ControlMilliseconds(const std::string& iText, long& oValue) {
  if (iText.empty() || iText.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  const long value = std::strtol(iText.c_str(), nullptr, 10);
  if (errno != 0) return false;
  oValue = value;
  return true;
}

// The "|"-separated fields of a sync key's value, blanks around each removed.
std::vector<std::string> ControlFields(const std::string& iValue) {
  std::vector<std::string> fields;
  size_t begin = 0;
  while (true) {
    const size_t bar = iValue.find('|', begin);
    // The last field runs to the end of the text, so there is one more field than there are bars:
    // "A | B |" gives "A", "B" and "", and an empty value gives one empty field.
    fields.push_back(ControlTrimmed(iValue.substr(begin, bar == std::string::npos ? std::string::npos : bar - begin)));
    if (bar == std::string::npos) break;
    begin = bar + 1;
  }
  return fields;
}

// A value of two fields, neither empty, separated by "|" (iForm names them
// for the problem text).
bool ControlPair(const std::string& iKey, const char* iForm, const std::string& iValue, std::string& oFirst,
                 std::string& oSecond, std::string& oProblem) {
  const std::vector<std::string> fields = ControlFields(iValue);
  if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
    oProblem = iKey + " is written \"" + iForm + "\": \"" + iValue + "\"";
    return false;
  }
  oFirst = fields[0];
  oSecond = fields[1];
  return true;
}

// The sync keys: "PART | ..." sets one field of the part's script.
bool ControlApplySync(const std::string& iKey, const std::string& iValue, KDNPdmPeerBehaviour& ioBehaviour,
                      std::string& oProblem) {
  const std::vector<std::string> fields = ControlFields(iValue);
  if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
    oProblem = iKey + " is written \"PART | ...\": \"" + iValue + "\"";
    return false;
  }
  // The first key that names a part makes its script and later keys add to it, so "syncWorking =
  // P1 | 2" and "syncRename = P1 | X" end up in one script.
  KDNPdmPeerSyncPartScript& script = ioBehaviour.syncParts[fields[0]];
  if (iKey == "syncWorking") {
    if (fields.size() != 2 || !ControlMilliseconds(fields[1], script.working)) {
      oProblem = "syncWorking is written \"PART | N\": \"" + iValue + "\"";
      return false;
    }
  } else if (iKey == "syncDialog") {
    script.dialog = true;
    script.dialogClass = fields[1];
    // A further syncDialog line for the same part replaces the defaults rather than adding to
    // them.
    script.dialogDefaults.clear();
    for (size_t i = 2; i < fields.size(); ++i) {
      const size_t equal = fields[i].find('=');
      if (equal == std::string::npos || equal == 0) {
        oProblem = "a default of syncDialog is written \"NAME=VALUE\": \"" + fields[i] + "\"";
        return false;
      }
      script.dialogDefaults.emplace_back(ControlTrimmed(fields[i].substr(0, equal)),
                                         ControlTrimmed(fields[i].substr(equal + 1)));
    }
  } else if (iKey == "syncUploadDialog") {
    if (fields.size() != 3 || fields[2].empty()) {
      oProblem = "syncUploadDialog is written \"PART | CLASS | CATIAPARTNUMBER\": \"" + iValue + "\"";
      return false;
    }
    script.uploadDialogClass = fields[1];
    script.uploadDialogFile = fields[2];
  } else if (iKey == "syncStatus") {
    if (fields.size() > 3) {
      oProblem = "syncStatus is written \"PART | STATUS [| MESSAGE]\": \"" + iValue + "\"";
      return false;
    }
    script.status = fields[1];
    // Cleared when no message is given, or one from a more general section would stay with the new
    // status.
    script.statusMessage = fields.size() == 3 ? fields[2] : std::string();
  } else if (fields.size() != 2) {
    // Only syncRename and syncUpload get this far, and both take exactly two fields.
    oProblem = iKey + " is written \"PART | VALUE\": \"" + iValue + "\"";
    return false;
  } else if (iKey == "syncRename") {
    script.renameTo = fields[1];
  } else {
    script.fileToUpload = fields[1];
  }
  return true;
}

// Applies one setting; false with the reason when its key or value is unknown.
bool ControlApply(const std::string& iKey, const std::string& iValue, KDNPdmPeerBehaviour& ioBehaviour,
                  std::string& oProblem) {
  KDNPdmPeerBehaviour& b = ioBehaviour;
  if (iKey == "exit") {
    // The sign is taken off first so that "-5" gets the message about a negative code, while "-x"
    // is reported as no number.
    const bool negative = !iValue.empty() && iValue[0] == '-';
    long code = 0;
    if (!ControlMilliseconds(negative ? iValue.substr(1) : iValue, code) || code > 255) {
      oProblem = "the exit code is no number from 0 to 255: \"" + iValue + "\"";
      return false;
    }
    if (negative) {
      oProblem = "the exit code is negative: \"" + iValue + "\"";
      return false;
    }
    b.hasExitCode = true;
    b.exitCode = static_cast<int>(code);
  } else if (iKey == "delay") {
    // Set on each delay line, so "delay = 50" in an action's section ends a general "forever".
    b.delayForever = iValue == "forever";
    if (!b.delayForever && !ControlMilliseconds(iValue, b.delayMilliseconds)) {
      oProblem = "the delay is neither milliseconds nor \"forever\": \"" + iValue + "\"";
      return false;
    }
  } else if (iKey == "response") {
    if (iValue == "answer")
      b.response = KDNPdmPeerBehaviour::Answer;
    else if (iValue == "none")
      b.response = KDNPdmPeerBehaviour::NoResponse;
    else if (iValue == "malformed")
      b.response = KDNPdmPeerBehaviour::Malformed;
    else {
      oProblem = "the response is not \"answer\", \"none\" or \"malformed\": \"" + iValue + "\"";
      return false;
    }
  } else if (iKey == "marker") {
    // b.marker changes only for a form known here; "late 200" also needs a readable number and
    // stores 200 as the delay.
    if (iValue == "after")
      b.marker = KDNPdmPeerBehaviour::MarkerAfter;
    else if (iValue == "before")
      b.marker = KDNPdmPeerBehaviour::MarkerBefore;
    else if (iValue == "keep")
      b.marker = KDNPdmPeerBehaviour::MarkerKept;
    else if (iValue.rfind("late ", 0) == 0 &&
             ControlMilliseconds(ControlTrimmed(iValue.substr(5)), b.markerDelayMilliseconds))
      b.marker = KDNPdmPeerBehaviour::MarkerLate;
    else {
      oProblem = "the marker is not \"after\", \"before\", \"late MS\" or \"keep\": \"" + iValue + "\"";
      return false;
    }
  } else if (iKey == "error") {
    b.hasError = true;
    b.errorText = iValue;
  } else if (iKey == "fault") {
    b.hasFault = true;
    b.faultString = iValue;
  } else if (iKey == "faultCode") {
    // Each of the three fault keys switches the fault on, so a code or a detail works without a
    // fault text.
    b.hasFault = true;
    b.faultCode = iValue;
  } else if (iKey == "faultDetail") {
    b.hasFault = true;
    b.faultDetail = iValue;
  } else if (iKey == "responseFromServer") {
    b.hasResponseFromServer = true;
    b.responseFromServer = iValue;
  } else if (iKey == "user") {
    b.checkUser = true;
    b.user = iValue;
  } else if (iKey == "password") {
    b.checkPassword = true;
    b.password = iValue;
  } else if (iKey == "newFileVersion") {
    if (iValue.empty()) {
      oProblem = "newFileVersion names no item key";
      return false;
    }
    b.newFileVersionOf = iValue;
  } else if (iKey == "fileName") {
    return ControlPair(iKey, "KEY | NAME", iValue, b.renamedFileKey, b.renamedFileName, oProblem);
  } else if (iKey == "expireSessions") {
    if (iValue != "true" && iValue != "false") {
      oProblem = "expireSessions is \"true\" or \"false\"";
      return false;
    }
    b.expireSessions = iValue == "true";
  } else if (iKey == "reviseWithoutFile") {
    if (iValue != "true" && iValue != "false") {
      oProblem = "reviseWithoutFile is \"true\" or \"false\"";
      return false;
    }
    b.reviseWithoutFile = iValue == "true";
  } else if (iKey == "lockedBy") {
    const size_t blank = iValue.find(' ');
    if (blank == std::string::npos || blank == 0 || iValue.find_first_not_of(' ', blank) == std::string::npos) {
      oProblem = "lockedBy is written \"KEY USER\": \"" + iValue + "\"";
      return false;
    }
    // The first blank splits, so the key can hold none but the user may: "K1 user one" gives "K1"
    // and "user one".
    b.lockedKey = iValue.substr(0, blank);
    b.lockedBy = ControlTrimmed(iValue.substr(blank + 1));
  } else if (iKey == "relationRight") {
    return ControlPair(iKey, "KEY | RIGHT", iValue, b.repointedRelation, b.repointedTo, oProblem);
  } else if (iKey == "skipUpload") {
    return ControlPair(iKey, "NAME | KEY", iValue, b.skippedUploadFile, b.skippedUploadMessage, oProblem);
  } else if (iKey == "fetchCount") {
    // The count stays text and is not converted here, so its digits and length are checked but
    // leading zeros survive.
    if (iValue.empty() || iValue.find_first_not_of("0123456789") != std::string::npos || iValue.size() > 10) {
      oProblem = "fetchCount is a number of at most ten digits: \"" + iValue + "\"";
      return false;
    }
    b.fetchCount = iValue;
  } else if (iKey == "answerEdit" || iKey == "requestEdit") {
    std::vector<std::pair<std::string, std::string>>& edits = iKey == "answerEdit" ? b.answerEdits : b.requestEdits;
    const std::vector<std::string> fields = ControlFields(iValue);
    edits.clear();
    // The bound on i + 1 keeps an odd last field from being paired past the end. "A | B | C"
    // yields one pair and is then refused below, while "A |" is valid and pairs "A" with an empty
    // text.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) edits.emplace_back(fields[i], fields[i + 1]);
    bool bEmpty = false;
    for (const auto& edit : edits) bEmpty = bEmpty || edit.first.empty();
    if (fields.size() % 2 != 0 || bEmpty) {
      oProblem = iKey + " is written \"FROM | TO [| FROM | TO ...]\" with texts to replace: \"" + iValue + "\"";
      return false;
    }
  } else if (iKey == "syncWorking" || iKey == "syncDialog" || iKey == "syncStatus" || iKey == "syncRename" ||
             iKey == "syncUpload" || iKey == "syncUploadDialog") {
    return ControlApplySync(iKey, iValue, b, oProblem);
  } else {
    oProblem = "unknown key \"" + iKey + "\"";
    return false;
  }
  return true;
}

}  // namespace

// Starts empty on each call and stops at the first bad line, with oProblem set and the settings of
// the lines before it kept.
bool KDNPdmPeerControl::Parse(const std::string& iText, std::string& oProblem) {
  m_Settings.clear();
  std::string section;
  KDNPdmPeerBehaviour scratch;
  size_t begin = 0;
  // The number goes up for blank lines and comments too, so it matches the line an editor shows.
  for (int number = 1; begin < iText.size(); ++number) {
    size_t end = iText.find('\n', begin);
    if (end == std::string::npos) end = iText.size();
    const std::string line = ControlTrimmed(iText.substr(begin, end - begin));
    begin = end + 1;
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line[0] == '[') {
      if (line.back() != ']' || line.size() < 3) {
        oProblem = where + "a section is written \"[Action]\" or \"[Action#N]\"";
        return false;
      }
      section = line.substr(1, line.size() - 2);
      const size_t hash = section.find('#');
      long call = 0;
      // "[Load#2]" reads 2 and is good; "[#2]", "[Load#]" and "[Load#0]" are refused.
      if (hash != std::string::npos && (hash == 0 || !ControlMilliseconds(section.substr(hash + 1), call) || call < 1)) {
        oProblem = where + "the call of \"[" + section + "]\" is no number from 1 on";
        return false;
      }
      continue;
    }
    const size_t equal = line.find('=');
    if (equal == std::string::npos) {
      oProblem = where + "no \"key = value\"";
      return false;
    }
    // The first "=" splits, so a value may hold more of them: "answerEdit = a=1 | a=2" keeps "a=1
    // | a=2". Before the first section line the section is empty, which makes the setting hold for
    // every call.
    Setting setting{section, ControlTrimmed(line.substr(0, equal)), ControlTrimmed(line.substr(equal + 1))};
    std::string problem;
    // scratch is dropped when Parse returns, so what a refused line had already set in it reaches
    // no call.
    if (!ControlApply(setting.key, setting.value, scratch, problem)) {
      oProblem = where + problem;
      return false;
    }
    m_Settings.push_back(std::move(setting));
  }
  return true;
}

KDNPdmPeerBehaviour KDNPdmPeerControl::BehaviourFor(const std::string& iAction, long iCall) const {
  KDNPdmPeerBehaviour behaviour;
  const std::string numbered = iAction + "#" + std::to_string(iCall);
  std::string ignored;
  // The order decides: the null pointer stands for settings outside a section, then come "Load"
  // and "Load#2". With a delay of 10, 20 and 30 in them, call 2 gets 30 and call 1 gets 20. The
  // cast gives the list one pointer type.
  for (const std::string* section : {static_cast<const std::string*>(nullptr), &iAction, &numbered})
    for (const Setting& setting : m_Settings)
      if (section ? setting.section == *section : setting.section.empty())
        ControlApply(setting.key, setting.value, behaviour, ignored);
  return behaviour;
}
