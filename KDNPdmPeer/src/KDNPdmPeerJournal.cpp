// The journal of the peer folder: what each call received, secrets masked.

#include "KDNPdmPeerJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CATIDOMNodeList.h"
#include "KDNPdmPeerXml.h"

namespace {

const char* const JournalFolderName = "journal";
// The index lies in the same folder as the entries. Its name fails the file name test in Read, so
// it isn't taken for an entry.
const char* const JournalIndexName = "index";
const char* const JournalMask = "---";

// The action as one line of the index.
std::string JournalIndexLine(const std::string& iAction) {
  // Begin counts calls by counting '\n', so a line break inside an action would count as a further
  // call and shift every later number. Actions that differ only in a line break against a '?'
  // share one count.
  std::string line = iAction;
  std::replace(line.begin(), line.end(), '\n', '?');
  std::replace(line.begin(), line.end(), '\r', '?');
  return line;
}

// Pads the number with zeros, so 7 gives "000007.xml". Read depends on this shape: it picks out
// names of six digits plus ".xml" and sorts them as text.
std::string JournalEntryName(long iNumber) {
  char name[32];
  std::snprintf(name, sizeof name, "%06ld.xml", iNumber);
  return name;
}

// Reads a number attribute back for Parse. Empty text, or text with any character besides digits
// and '-', gives 0 instead of a partly read value.
long JournalNumber(const std::string& iText) {
  if (iText.empty() || iText.find_first_not_of("-0123456789") != std::string::npos) return 0;
  return std::strtol(iText.c_str(), nullptr, 10);
}

// Appends one attribute with a leading space, so calls can follow each other directly after the
// tag name. Only the value is escaped; iName must already be a valid XML name.
void JournalAttribute(std::string& ioOut, const char* iName, const std::string& iValue) {
  ioOut += ' ';
  ioOut += iName;
  ioOut += "=\"";
  ioOut += KDNPdmPeerEscape(iValue, true);
  ioOut += '"';
}

}  // namespace

// Takes the call's numbers from the index and adds the action's line, both under one lock, then
// resets the entry. Nothing is written for the entry itself until Save. m_Name is set last, so a
// first Begin that fails leaves Save without effect. The secret is not reset here.
bool KDNPdmPeerJournal::Begin(const std::string& iPeerFolder, const std::string& iAction, std::string& oProblem) {
  const std::string folder = iPeerFolder + "/" + JournalFolderName;
  // A folder left by an earlier call is the normal case, so EEXIST is no failure.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    oProblem = "the journal folder cannot be made: " + std::string(std::strerror(errno));
    return false;
  }
  if (!m_Folder.Open(folder, oProblem)) return false;
  std::string indexPath;
  if (!m_Folder.PathOf(JournalIndexName, indexPath, oProblem)) return false;
  // O_APPEND sends the new line to the end of the file wherever reading stopped. O_NOFOLLOW makes
  // the open fail if the index is a symbolic link.
  const int fd = ::open(indexPath.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    oProblem = "the journal index cannot be opened: " + std::string(std::strerror(errno));
    return false;
  }
  // One call at a time takes its number.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  std::string content;
  char buffer[65536];
  ::lseek(fd, 0, SEEK_SET);
  // Reads the whole index while the lock is held; a read of 0 bytes is the end of the file, and an
  // interrupted read is repeated.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  const std::string line = JournalIndexLine(iAction);
  // With an index of "Query", "Save", "Query" and the action "Query", calls becomes 3 and ofAction
  // 2, so this is call number 4, the third "Query", stored as 000004.xml.
  long calls = 0, ofAction = 0;
  for (size_t begin = 0, end; (end = content.find('\n', begin)) != std::string::npos; begin = end + 1) {
    ++calls;
    // Compares the whole line, so "QueryAll" does not count as "Query".
    if (content.compare(begin, end - begin, line) == 0) ++ofAction;
  }
  const std::string added = line + "\n";
  // The line must be in the file before the lock goes; otherwise another process could count the
  // same lines and take the same number. A partial write counts as failure.
  const bool appended = ::write(fd, added.data(), added.size()) == static_cast<ssize_t>(added.size());
  ::close(fd);  // releases the lock
  if (!appended) {
    oProblem = "the journal index cannot be written";
    return false;
  }
  m_Entry = KDNPdmPeerJournalEntry();
  m_Entry.number = calls + 1;
  // The entry keeps the action unchanged; only the index line has its line breaks replaced.
  m_Entry.action = iAction;
  m_Entry.call = ofAction + 1;
  m_Name = JournalEntryName(m_Entry.number);
  return true;
}

namespace {

// The code point of the UTF-8 sequence at ioAt (advanced past it); a byte that
// begins no valid sequence stands for itself.
uint32_t JournalCodePoint(const std::string& iText, size_t& ioAt) {
  const unsigned char first = static_cast<unsigned char>(iText[ioAt]);
  // The leading bits of the first byte give the sequence length; 0 marks a byte that cannot start
  // a sequence, such as a continuation byte.
  const int length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 0;
  if (length <= 1 || ioAt + length > iText.size()) {
    ++ioAt;
    return first;
  }
  // The mask keeps the payload bits of the first byte. For C3 A9, C3 & 1F is 3, and the loop makes
  // (3 << 6) | 29 hex = E9 hex, the code point of "é".
  uint32_t value = first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(iText[ioAt + i]);
    if ((next >> 6) != 2) {
      // Moves on by one byte only, so the bytes after a broken sequence are looked at on their
      // own.
      ++ioAt;
      return first;
    }
    value = (value << 6) | (next & 0x3F);
  }
  ioAt += length;
  return value;
}

// The character an XML reference at iAt stands for ("&amp;", "&#38;",
// "&#x26;"), with its length; false when there is none.
bool JournalReference(const std::string& iText, size_t iAt, uint32_t& oValue, size_t& oLength) {
  if (iText[iAt] != '&') return false;
  const size_t end = iText.find(';', iAt);
  // Limits the distance to the ';', so a plain '&' with a semicolon far behind it is not read as a
  // reference.
  if (end == std::string::npos || end - iAt > 12) return false;
  const std::string name = iText.substr(iAt + 1, end - iAt - 1);
  static const std::pair<const char*, uint32_t> Entities[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& entity : Entities)
    if (name == entity.first) {
      oValue = entity.second;
      // The length covers the '&' and the ';', so "&amp;" gives 5 and the caller can continue
      // right after it.
      oLength = end - iAt + 1;
      return true;
    }
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return false;
  oValue = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10));
  oLength = end - iAt + 1;
  return true;
}

// The length of the text from iAt that spells the secret from iFrom on, 0 for
// none. A character is there plainly or as a reference; an "&" may be either,
// so both readings are tried.
size_t JournalMatchAt(const std::string& iText, size_t iAt, const std::string& iSecret, size_t iFrom) {
  // The result is the position in iText just after the match, not a length; SecretLengthAt
  // subtracts the start. This test must precede the end-of-text test, or a secret that ends
  // exactly with the text would be missed.
  if (iFrom == iSecret.size()) return iAt;
  if (iAt >= iText.size()) return 0;
  size_t next = iFrom;
  const uint32_t wanted = JournalCodePoint(iSecret, next);
  uint32_t value = 0;
  size_t length = 0;
  // For the secret "a&b" and the text "a&amp;b", the '&' matches through the reference and the
  // match ends at 7. For the secret "&amp;" and the text "&amp;", this reading consumes the whole
  // text with "amp;" still to match, returns 0, and the plain comparison below finds the match.
  if (JournalReference(iText, iAt, value, length) && value == wanted)
    if (const size_t end = JournalMatchAt(iText, iAt + length, iSecret, next)) return end;
  if (iText.compare(iAt, next - iFrom, iSecret, iFrom, next - iFrom) == 0)
    return JournalMatchAt(iText, iAt + (next - iFrom), iSecret, next);
  return 0;
}

}  // namespace

// Tries a match at exactly iAt and does not search further on. An empty secret gives 0.
size_t KDNPdmPeerJournal::SecretLengthAt(const std::string& iText, size_t iAt, const std::string& iSecret) {
  const size_t end = JournalMatchAt(iText, iAt, iSecret, 0);
  return end ? end - iAt : 0;
}

// Returns the masked text for the caller to store; the entry itself gains only the source name in
// secretSeen. SetSecret has to come first, since with no secret the text is returned unchanged.
std::string KDNPdmPeerJournal::Masked(const std::string& iText, const std::string& iSource) {
  if (m_Secret.empty()) return iText;
  std::string masked;
  size_t begin = 0;
  for (size_t at = 0; at < iText.size(); ++at) {
    const size_t length = SecretLengthAt(iText, at, m_Secret);
    if (length == 0) continue;
    masked.append(iText, begin, at - begin).append(JournalMask);
    begin = at + length;
    // The loop's ++at then resumes right behind the match, so occurrences do not overlap. With the
    // secret "pw", "x=pw;" matches at 2, begin becomes 4 and the result is "x=---;".
    at = begin - 1;
  }
  // A match has at least one character and moves begin past 0, so 0 means that nothing was found.
  if (begin == 0) return iText;
  // A source is named once, however many occurrences or texts it has.
  if (std::find(m_Entry.secretSeen.begin(), m_Entry.secretSeen.end(), iSource) == m_Entry.secretSeen.end())
    m_Entry.secretSeen.push_back(iSource);
  masked.append(iText, begin, std::string::npos);
  return masked;
}

void KDNPdmPeerJournal::Save() {
  // Without a successful Begin there is no file name, and nothing is written.
  if (m_Name.empty()) return;
  std::string problem;
  // The reason for a failed write stays in the local variable; the caller is not told.
  m_Folder.Write(m_Name, Format(m_Entry), problem);
}

// Writes the fields as they stand and masks nothing, so texts must have gone through Masked before
// they are put in the entry. Tags and attribute names here must stay in step with those Parse
// looks for.
std::string KDNPdmPeerJournal::Format(const KDNPdmPeerJournalEntry& e) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<call";
  JournalAttribute(out, "number", std::to_string(e.number));
  JournalAttribute(out, "program", e.program);
  JournalAttribute(out, "action", e.action);
  JournalAttribute(out, "call", std::to_string(e.call));
  JournalAttribute(out, "state", e.ended ? "ended" : "running");
  // A running call has no exit code yet; Parse restores -1 when the state is not "ended".
  if (e.ended) JournalAttribute(out, "exitCode", std::to_string(e.exitCode));
  JournalAttribute(out, "credentials", e.credentials);
  out += ">\n";
  for (const std::string& argument : e.arguments) out += "<argument>" + KDNPdmPeerEscape(argument) + "</argument>\n";
  for (const auto& attribute : e.loginAttributes) {
    out += "<loginAttribute";
    JournalAttribute(out, "name", attribute.first);
    out += ">" + KDNPdmPeerEscape(attribute.second) + "</loginAttribute>\n";
  }
  if (e.loginXmlMalformed) out += "<loginXml state=\"malformed\"/>\n";
  for (const auto& request : e.requests) {
    out += "<request";
    JournalAttribute(out, "file", request.file);
    JournalAttribute(out, "function", request.function);
    JournalAttribute(out, "sessionId", request.sessionId);
    out += ">" + KDNPdmPeerEscape(request.text) + "</request>\n";
  }
  for (const auto& list : e.lists) {
    out += "<list";
    JournalAttribute(out, "file", list.file);
    out += ">" + KDNPdmPeerEscape(list.text) + "</list>\n";
  }
  for (const auto& transfer : e.transfers) {
    out += "<transfer";
    JournalAttribute(out, "id", transfer.id);
    JournalAttribute(out, "file", transfer.file);
    JournalAttribute(out, "result", transfer.result);
    JournalAttribute(out, "message", transfer.message);
    out += "/>\n";
  }
  for (const auto& written : e.written) {
    out += "<wrote";
    JournalAttribute(out, "file", written.first);
    JournalAttribute(out, "kind", written.second);
    out += "/>\n";
  }
  for (const std::string& removed : e.removed) {
    out += "<removed";
    JournalAttribute(out, "file", removed);
    out += "/>\n";
  }
  for (const std::string& seen : e.secretSeen) {
    out += "<secretSeen";
    JournalAttribute(out, "file", seen);
    out += "/>\n";
  }
  for (const std::string& note : e.notes) out += "<note>" + KDNPdmPeerEscape(note) + "</note>\n";
  out += "</call>\n";
  return out;
}

// Rebuilds an entry from the text Format writes. Child elements with other tags are ignored, and
// the name of the root element is not checked.
bool KDNPdmPeerJournal::Parse(const std::string& iText, KDNPdmPeerJournalEntry& oEntry) {
  CATIDOMDocument_var document;
  std::string problem;
  if (!KDNPdmPeerParse(iText, "journal entry", document, problem)) return false;
  CATIDOMElement_var root;
  document->GetDocumentElement(root);
  if (!root) return false;
  // Filled as a local and moved out at the end, so oEntry stays untouched when parsing fails.
  KDNPdmPeerJournalEntry e;
  e.number = JournalNumber(KDNPdmPeerAttribute(root, "number"));
  e.program = KDNPdmPeerAttribute(root, "program");
  e.action = KDNPdmPeerAttribute(root, "action");
  e.call = JournalNumber(KDNPdmPeerAttribute(root, "call"));
  e.ended = KDNPdmPeerAttribute(root, "state") == "ended";
  e.exitCode = e.ended ? static_cast<int>(JournalNumber(KDNPdmPeerAttribute(root, "exitCode"))) : -1;
  e.credentials = KDNPdmPeerAttribute(root, "credentials");
  for (const CATIDOMElement_var& child : KDNPdmPeerChildren(root)) {
    CATUnicodeString usTag;
    child->GetTagName(usTag);
    const std::string tag = KDNPdmPeerNarrow(usTag);
    if (tag == "argument")
      e.arguments.push_back(KDNPdmPeerText(child));
    else if (tag == "loginAttribute")
      e.loginAttributes.emplace_back(KDNPdmPeerAttribute(child, "name"), KDNPdmPeerText(child));
    else if (tag == "loginXml")
      e.loginXmlMalformed = true;
    else if (tag == "request")
      e.requests.push_back({KDNPdmPeerAttribute(child, "file"), KDNPdmPeerAttribute(child, "function"),
                            KDNPdmPeerAttribute(child, "sessionId"), KDNPdmPeerText(child)});
    else if (tag == "list")
      e.lists.push_back({KDNPdmPeerAttribute(child, "file"), KDNPdmPeerText(child)});
    else if (tag == "transfer")
      e.transfers.push_back({KDNPdmPeerAttribute(child, "id"), KDNPdmPeerAttribute(child, "file"),
                             KDNPdmPeerAttribute(child, "result"), KDNPdmPeerAttribute(child, "message")});
    else if (tag == "wrote")
      e.written.emplace_back(KDNPdmPeerAttribute(child, "file"), KDNPdmPeerAttribute(child, "kind"));
    else if (tag == "removed")
      e.removed.push_back(KDNPdmPeerAttribute(child, "file"));
    else if (tag == "secretSeen")
      e.secretSeen.push_back(KDNPdmPeerAttribute(child, "file"));
    else if (tag == "note")
      e.notes.push_back(KDNPdmPeerText(child));
  }
  oEntry = std::move(e);
  return true;
}

// Collects the entries from the file names, without using the index or its lock. A journal folder
// that cannot be opened gives an empty list.
std::vector<KDNPdmPeerJournalEntry> KDNPdmPeerJournal::Read(const std::string& iPeerFolder) {
  std::vector<KDNPdmPeerJournalEntry> entries;
  KDNPdmPeerFolder folder;
  std::string problem;
  if (!folder.Open(iPeerFolder + "/" + JournalFolderName, problem)) return entries;
  std::vector<std::string> names;
  if (DIR* directory = ::opendir(folder.Path().c_str())) {
    while (const dirent* item = ::readdir(directory)) {
      const std::string name = item->d_name;
      // The first character that is no digit must be the dot at position 6: "000012.xml" passes,
      // "00012a.xml" does not.
      if (name.size() == 10 && name.compare(6, 4, ".xml") == 0 &&
          name.find_first_not_of("0123456789") == 6)
        names.push_back(name);
    }
    ::closedir(directory);
  }
  // readdir promises no order. The names have equal length and leading zeros, so sorting them as
  // text sorts them by call number.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string text;
    KDNPdmPeerJournalEntry entry;
    if (folder.Read(name, text, problem) && Parse(text, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}
