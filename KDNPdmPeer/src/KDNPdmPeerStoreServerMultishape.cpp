// The store's answers to the multishape requests and its multishape files.

#include <cstdio>
#include <vector>

#include "KDNPdmPeerMultishape.h"
#include "KDNPdmPeerServer.h"
#include "KDNPdmPeerSql.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"

namespace {

// An empty key is answered at once, without preparing a statement.
bool MultishapeItemExists(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  if (iKey.empty()) return false;
  KDNPdmPeerSqlStatement Statement(ioStore.Database(), "SELECT 1 FROM items WHERE key = ?");
  Statement.Bind(1, iKey);
  return Statement.Step();
}

// The element names an existing part item and CAD item.
bool MultishapeElementKnown(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iElement, std::string& oProblem) {
  // Part and CAD item must both exist, and an empty key counts as missing. The check stops at the
  // first one that fails, so oProblem names one object, with the attribute and part number it came
  // from.
  for (const char* pcAttribute : {"partItemId", "cadItemId"}) {
    const std::string Key = KDNPdmPeerAttribute(iElement, pcAttribute);
    if (!MultishapeItemExists(ioStore, Key)) {
      oProblem = "The object " + Key + " (" + pcAttribute + " of " + KDNPdmPeerAttribute(iElement, "partNumber") +
                 ") does not exist.";
      return false;
    }
  }
  return true;
}

}  // namespace

// Works in two passes over the path's nodes: the first checks the objects they name, the second
// draws the numbers. oBody is written only on success, oProblem only on failure.
bool KDNPdmPeerNewMultishapePartNumbers(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iFunctionElement,
                                        std::string& oBody, std::string& oProblem) {
  const std::vector<CATIDOMElement_var> Roots = KDNPdmPeerChildren(iFunctionElement, "rootNode");
  const std::vector<CATIDOMElement_var> Paths = KDNPdmPeerChildren(iFunctionElement, "pathToOccurrence");
  if (Roots.size() != 1 || Paths.size() != 1) {
    oProblem = "GetNewPartNumbers needs one rootNode and one pathToOccurrence.";
    return false;
  }
  if (!MultishapeElementKnown(ioStore, Roots[0], oProblem)) return false;
  const std::vector<CATIDOMElement_var> Nodes = KDNPdmPeerChildren(Paths[0], "node");
  // The whole path is checked before NextNumber is first called, so a rejected request uses up no
  // numbers.
  for (const CATIDOMElement_var& Node : Nodes)
    if (!MultishapeElementKnown(ioStore, Node, oProblem)) return false;
  std::string Numbers;
  for (const CATIDOMElement_var& Node : Nodes) {
    char Suffix[32];
    // The number is padded to six digits and grows beyond that without being cut; the buffer holds
    // the longest long. With a counter at 7, a node with part number P1 gets P1-MS000007.
    std::snprintf(Suffix, sizeof Suffix, "-MS%06ld", ioStore.NextNumber("MS"));
    // One entry per node, in path order, such as P1-MS000007|P2-MS000008. A path without nodes
    // gives an empty list and still succeeds.
    if (!Numbers.empty()) Numbers += "|";
    Numbers += KDNPdmPeerAttribute(Node, "partNumber") + Suffix;
  }
  oBody = "<childNodePartNumbers>" + KDNPdmPeerEscape(Numbers) + "</childNodePartNumbers><return>OK</return>";
  return true;
}

// An upload counts as multishape when its sixth field is filled and differs from the native file
// attribute. The size test comes first because an entry may carry fewer fields.
bool KDNPdmPeerIsMultishapeUpload(const KDNPdmPeerTransferEntry& iEntry, const std::string& iNativeFileAttribute) {
  return iEntry.fields.size() > 5 && !iEntry.fields[5].empty() && iEntry.fields[5] != iNativeFileAttribute;
}

// The bytes go into the store first and yield the checksum the row refers to; if that fails, the
// table stays untouched.
bool KDNPdmPeerStoreMultishapeFile(KDNPdmPeerStore& ioStore, const KDNPdmPeerTransferEntry& iEntry,
                                   std::string_view iBytes, std::string& oMessage) {
  std::string Checksum;
  if (!ioStore.PutFile(std::string(iBytes), Checksum, oMessage)) return false;
  // A field the entry does not carry reads as empty, since an upload may end right after its sixth
  // field.
  const auto Field = [&iEntry](size_t iIndex) {
    return iEntry.fields.size() > iIndex ? iEntry.fields[iIndex] : std::string();
  };
  // A file already known under this item and name keeps its key, so a repeated upload updates the
  // entry clients may refer to instead of adding a second one.
  std::string FileKey;
  {
    KDNPdmPeerSqlStatement Known(ioStore.Database(),
                                 "SELECT file_key FROM multishape_files WHERE "
                                 "item_key = ? AND file_name = ?");
    Known.Bind(1, iEntry.pdmKey).Bind(2, iEntry.fileName);
    if (Known.Step()) FileKey = Known.Text(0);
  }
  if (FileKey.empty()) {
    // File keys count on "MSFILE", apart from the "MS" counter of the part numbers, though both
    // texts contain MS.
    char Number[32];
    std::snprintf(Number, sizeof Number, "MS-%06ld", ioStore.NextNumber("MSFILE"));
    FileKey = Number;
  }
  // Replacing relies on file_key being unique in the table: with a reused key the old row gives
  // way to the new one.
  KDNPdmPeerSqlStatement(ioStore.Database(),
                         "INSERT OR REPLACE INTO multishape_files(file_key, item_key, file_name, part_number, "
                         "attrs, checksum, size, last_update) VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, FileKey)
      .Bind(2, iEntry.pdmKey)
      .Bind(3, iEntry.fileName)
      .Bind(4, Field(6))
      .Bind(5, Field(7))
      .Bind(6, Checksum)
      .Bind(7, int64_t(iBytes.size()))
      .Bind(8, KDNPdmPeerStoreNow())
      .Run();
  return true;
}

// The file key must belong to the given item. oFound tells the two failures apart: false means no
// such row and leaves oMessage alone, true with a false result means the row exists but its
// content could not be read.
bool KDNPdmPeerFetchMultishapeFile(KDNPdmPeerStore& ioStore, const std::string& iKey, const std::string& iFileKey,
                                   std::string& oBytes, bool& oFound, std::string& oMessage) {
  KDNPdmPeerSqlStatement File(ioStore.Database(),
                              "SELECT checksum FROM multishape_files WHERE item_key = ? AND file_key = ?");
  File.Bind(1, iKey).Bind(2, iFileKey);
  oFound = File.Step();
  return oFound && ioStore.GetFile(File.Text(0), oBytes, oMessage);
}

// Gives name|key entries joined by "||", for example a|MS-000001||b|MS-000002, or an empty text
// for an item without files.
std::string KDNPdmPeerSpecificCadFiles(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  KDNPdmPeerSqlStatement Files(ioStore.Database(),
                               "SELECT file_name, file_key FROM multishape_files WHERE item_key = ? ORDER BY file_key");
  Files.Bind(1, iKey);
  std::string Entry;
  while (Files.Step()) {
    if (!Entry.empty()) Entry += "||";
    Entry += Files.Text(0) + "|" + Files.Text(1);
  }
  return Entry;
}

// Separators are one bar longer than in KDNPdmPeerSpecificCadFiles: "||" inside an entry, "|||"
// between entries. Both sort by file key, so their entries correspond by position.
std::string KDNPdmPeerSpecificCadFileInfos(KDNPdmPeerStore& ioStore, const std::string& iKey) {
  KDNPdmPeerSqlStatement Files(ioStore.Database(),
                               "SELECT file_name, last_update FROM multishape_files WHERE item_key = ? ORDER BY file_key");
  Files.Bind(1, iKey);
  std::string Entry;
  while (Files.Step()) {
    if (!Entry.empty()) Entry += "|||";
    std::string Time = Files.Text(1);
    // Just the letter is dropped; the time itself is not converted. The empty test must come
    // first, as back() needs a character.
    if (!Time.empty() && Time.back() == 'Z') Time.pop_back();
    Entry += Files.Text(0) + "||ts=" + Time;
  }
  return Entry;
}

bool KDNPdmPeerExistingMultishapeFiles(KDNPdmPeerStore& ioStore, const CATIDOMElement_var& iFunctionElement,
                                       const std::function<std::string(const std::string&)>& iSessionAttr,
                                       std::string& oBody, std::string& oProblem) {
  const std::vector<CATIDOMElement_var> Leaves = KDNPdmPeerChildren(iFunctionElement, "leafNode");
  if (Leaves.size() != 1) {
    oProblem = "GetExistingMultishapeFiles needs one leafNode.";
    return false;
  }
  const std::string Key = KDNPdmPeerAttribute(Leaves[0], "cadItemId");
  // Here the CAD item alone is checked; the leaf's part item is not looked up.
  if (!MultishapeItemExists(ioStore, Key)) {
    oProblem =
        "The object " + Key + " (cadItemId of " + KDNPdmPeerAttribute(Leaves[0], "partNumber") + ") does not exist.";
    return false;
  }
  // The flag belongs to the item, so it is worked out once and repeated for each of its files. It
  // stays false when the session names no state attribute.
  bool bReadOnly = false;
  const std::string StateAttr = iSessionAttr("CADFilesStateAttr");
  if (!StateAttr.empty()) {
    KDNPdmPeerSqlStatement State(ioStore.Database(), "SELECT value FROM item_attrs WHERE key = ? AND name = ?");
    State.Bind(1, Key).Bind(2, StateAttr);
    const std::string ReadOnlyState = iSessionAttr("CADFilesReadOnlyState");
    // An item without the attribute, or a session without a read-only state, leaves the files
    // writable; without the empty test, an empty state value would match an unset session value.
    bReadOnly = State.Step() && !ReadOnlyState.empty() && State.Text(0) == ReadOnlyState;
  }
  KDNPdmPeerSqlStatement Files(ioStore.Database(),
                               "SELECT file_name, file_key, attrs, part_number FROM multishape_files "
                               "WHERE item_key = ? ORDER BY file_key");
  Files.Bind(1, Key);
  // Entries are appended to oBody, and an item without files adds nothing yet succeeds. The
  // comments come from the upload's eighth field, the classification from its seventh.
  while (Files.Step())
    oBody += "<t filename=\"" + KDNPdmPeerEscape(Files.Text(0), true) + "\" IsReadOnly=\"" +
             (bReadOnly ? "true" : "false") + "\" FileId=\"" + KDNPdmPeerEscape(Files.Text(1), true) +
             "\" comments=\"" + KDNPdmPeerEscape(Files.Text(2), true) + "\" classification=\"" +
             KDNPdmPeerEscape(Files.Text(3), true) + "\"/>";
  return true;
}
