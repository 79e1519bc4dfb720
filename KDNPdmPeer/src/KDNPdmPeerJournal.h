#ifndef KDNPdmPeerJournal_h
#define KDNPdmPeerJournal_h
// The journal of the peer folder: one XML file per call of the peer,
// journal/000001.xml, 000002.xml, ... in the order the calls began, and
// journal/index with one line per call (its action), through which the calls
// are numbered and counted per action. An entry is written when the call
// begins (state "running") and again when it ends (state "ended", with the
// exit code); a program killed meanwhile leaves "running".
//
// An entry never holds the password or the login XML of the call: the
// argument vector has "---" in their places, the login XML is reduced to its
// attributes with the value of "Password" masked, and any other text of the
// entry (requests, lists) has each occurrence of the password replaced by
// "---"; the file where the password was seen is named in a "secretSeen"
// element, so tests notice a password where it must not be.
//
// Entry format:
//   <call number="3" program="soap|exit|file|unknown" action="Query" call="1"
//         state="running|ended" exitCode="0" credentials="unchecked|accepted|refused">
//     <argument>...</argument>                      each argument, masked
//     <loginAttribute name="User">alice</loginAttribute>
//     <loginXml state="malformed"/>                 when it does not parse
//     <request file="KdnRequest.xml" function="query" sessionId="S">text</request>
//     <list file="FilesToTransfer.txt">text</list>
//     <transfer id="K1" file="a.CATPart" result="OK" message=""/>
//     <wrote file="KDNQueryResponse.xml" kind="answer|error|malformed|result"/>
//     <removed file="AsyncPdmRequestRunning"/>
//     <secretSeen file="KdnRequest.xml"/>
//     <note>why a call failed</note>
//   </call>

#include <string>
#include <utility>
#include <vector>

#include "KDNPdmPeerExchange.h"

struct KDNPdmPeerJournalEntry {
  struct Request {
    std::string file, function, sessionId, text;
  };
  struct List {
    std::string file, text;
  };
  struct Transfer {
    std::string id, file, result, message;
  };
  long number = 0;
  std::string program;  // "soap", "exit", "file", "unknown"
  std::string action;
  long call = 0;        // the how-manieth call of the action
  bool ended = false;
  int exitCode = -1;    // -1 while running
  std::string credentials = "unchecked";
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> loginAttributes;
  bool loginXmlMalformed = false;
  std::vector<Request> requests;
  std::vector<List> lists;
  std::vector<Transfer> transfers;
  std::vector<std::pair<std::string, std::string>> written;  // file, kind
  std::vector<std::string> removed;
  std::vector<std::string> secretSeen;
  std::vector<std::string> notes;
};

class KDNPdmPeerJournal {
 public:
  // Starts the entry of a call of the action in the peer folder's journal
  // (made when missing); false with the reason when it cannot.
  bool Begin(const std::string& iPeerFolder, const std::string& iAction, std::string& oProblem);
  // The secret kept out of every text of the entry (the call's password).
  void SetSecret(const std::string& iPassword) { m_Secret = iPassword; }

  KDNPdmPeerJournalEntry& Entry() { return m_Entry; }
  // Adds a text that might hold the secret: masked, the source noted. The
  // secret is found as it is written and as XML writes it, every character
  // plain, as an entity or as a character reference.
  std::string Masked(const std::string& iText, const std::string& iSource);
  // The length of the secret's occurrence at iAt in iText, 0 for none.
  static size_t SecretLengthAt(const std::string& iText, size_t iAt, const std::string& iSecret);
  // Writes the entry as it stands (Begin must have succeeded).
  void Save();

  // Every entry of a peer folder's journal, in order; unreadable entries
  // (being written) are skipped.
  static std::vector<KDNPdmPeerJournalEntry> Read(const std::string& iPeerFolder);
  // The text of an entry and back (the entry format above).
  static std::string Format(const KDNPdmPeerJournalEntry& iEntry);
  static bool Parse(const std::string& iText, KDNPdmPeerJournalEntry& oEntry);

 private:
  KDNPdmPeerFolder m_Folder;
  std::string m_Name;
  std::string m_Secret;
  KDNPdmPeerJournalEntry m_Entry;
};

#endif
