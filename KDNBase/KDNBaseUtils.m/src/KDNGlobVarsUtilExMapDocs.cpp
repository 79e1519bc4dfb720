// Process-wide state: the persistent documents of the exchange folder, the
// downloaded-file records ("KDNDownloadedFiles.xml"), the digest of download
// results and the recently used attribute values ("KDNUsedAttrVals.xml").

#include <cstdio>
#include <string>

#include "CATFileIO.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "KDNCftResultMessage.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNMessageUtil.h"
#include "KDNGlobVarsUtilState.h"
#include "KDNHashTableUtil.h"
#include "KDNStringUtil.h"
#include "KDNXmlUtil.h"

namespace {

// These two names are the only ones GetPersistentDomDocument and
// WritePersistentXmlDocumentInformationToFile accept. The downloaded-files name selects the path
// backed by the hash table, the other one the path that works on the document alone.
const char* const kDownloadedFilesXml = "KDNDownloadedFiles.xml";
const char* const kUsedAttrValsXml = "KDNUsedAttrVals.xml";
// The recently used values kept per attribute, and the stand-in of an empty
// value.
const int kMaxUsedAttrValues = 10;
// Stored as an ordinary list entry. GetUsedAttrValueList hands it back as it stands, so whoever
// shows the values has to treat "@@@" as the empty value.
const char* const kEmptyUsedAttrValue = "@@@";

// The text without any control character.
CATUnicodeString WithoutControlCharacters(const CATUnicodeString& usText) {
  // Works on UTF-16 units. Dropped characters leave no gap: "A", tab, "B" becomes "AB", and a text
  // made only of control characters becomes empty. Surrogate pairs pass through untouched.
  std::u16string Units;
  Units.reserve(usText.GetUnits().size());
  for (const char16_t c : usText.GetUnits()) {
    // Three ranges go: the units below 0x20 (tab and line breaks included), DEL at 0x7F, and 0x80
    // to 0x9F.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F)) continue;
    Units.push_back(c);
  }
  return CATUnicodeString(std::u16string_view(Units));
}

// Appends the text as the value of an attribute the way the XML writer puts
// it into the record: UTF-8, with "&", "<", ">" and the quote as references.
// False for a text with a character this does not write the writer's way (a
// control character, a surrogate, a non-character): the record is then
// written through the document.
bool AppendRecordAttrValue(const CATUnicodeString& usText, std::string& ioBytes) {
  // A refusal can come in the middle of the text, after earlier characters were already appended,
  // so on false the caller must throw ioBytes away.
  for (const char16_t c : usText.GetUnits()) {
    // Surrogates are refused because the branches below encode one unit at a time and know no
    // four-byte form. One such character in any value sends the whole file through the document.
    if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF) return false;
    if (c < 0x80) {
      switch (c) {
        case u'&': ioBytes += "&amp;"; break;
        case u'<': ioBytes += "&lt;"; break;
        case u'>': ioBytes += "&gt;"; break;
        case u'"': ioBytes += "&quot;"; break;
        default: ioBytes += static_cast<char>(c);
      }
    } else if (c < 0x800) {
      // Two-byte form for 0x80 to 0x7FF: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      ioBytes += static_cast<char>(0xC0 | (c >> 6));
      ioBytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three-byte form for the rest: U+20AC gives 0xE2, 0x82, 0xAC.
      ioBytes += static_cast<char>(0xE0 | (c >> 12));
      ioBytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      ioBytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

// The "file" element of one record as the XML writer writes it; false when
// a value asks for the writer.
bool DownloadRecordElement(const KDNHashTableDownldFileInfoValue& Record, std::string* oElement) {
  std::string& Element = *oElement;
  // Attribute names and their order must match what UpdateDownloadedFileInfoXmlDocFromHashtable
  // sets on its elements, and InitializeDownloadedFilesHashTable looks for the tag "file" when
  // reading back. A change to the record format has to be made in both places.
  Element = "<file name=\"";
  if (!AppendRecordAttrValue(Record.GetKey(), Element)) return false;
  Element += "\" lastModificationDate=\"";
  if (!AppendRecordAttrValue(Record.GetArasModificationDate(), Element)) return false;
  Element += "\" lastModDateOnDisk=\"";
  char acNumber[32];
  // The longest 64-bit value takes 20 characters with its sign, so 32 bytes hold it with the
  // closing zero. Digits and a minus sign need no escaping, hence no call of AppendRecordAttrValue
  // here.
  std::snprintf(acNumber, sizeof(acNumber), "%lld", static_cast<long long>(Record.GetModificationDateOnDisk()));
  Element += acNumber;
  Element += "\"/>";
  return true;
}

// The bytes of "KDNDownloadedFiles.xml" for the records, in the table's
// order, as the XML writer writes the document made of them (one "file"
// element a record below "root"). False when a value asks for the writer.
// Each record's element is made once and kept with the record until the
// record changes.
bool DownloadRecordBytes(const CATHashTabKDNHashTableDownldFileInfoValue& Table, std::string* oBytes) {
  std::string& Bytes = *oBytes;
  // Room for a record of usual length each.
  Bytes.reserve(128 + 128 * static_cast<size_t>(Table.Size()));
  // The root tag stays open because its ending depends on whether a record follows: with none it
  // becomes "<root/>", with one or more "<root>...</root>".
  Bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root";
  bool bEmpty = true;
  int Position = 0;
  // The walk starts at position 0 and ends at the first null. Nothing may be inserted into or
  // removed from the table meanwhile.
  while (KDNHashTableValue* pValue = Table.Next(Position)) {
    const KDNHashTableDownldFileInfoValue* pRecord = static_cast<const KDNHashTableDownldFileInfoValue*>(pValue);
    if (bEmpty) Bytes += '>';
    bEmpty = false;
    if (pRecord->GetWrittenElement().empty()) {
      std::string Element;
      // Built in a local string, so that a refused value leaves no half-made element in the
      // record. Elements kept for earlier records stay valid, but the bytes gathered so far are
      // incomplete and must not be written.
      if (!DownloadRecordElement(*pRecord, &Element)) return false;
      pRecord->SetWrittenElement(std::move(Element));
    }
    Bytes += pRecord->GetWrittenElement();
  }
  Bytes += bEmpty ? "/>\n" : "</root>\n";
  return true;
}

}  // namespace

// ==== persistent documents ============================================================

HRESULT KDNGlobVarsUtil::GetPersistentDomDocument(const CATUnicodeString& usFileName,
                                                  CATIDOMDocument_var* pspIDOMDocument) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPersistentDomDocument");
  KDN_CHECK_ASSERT(pspIDOMDocument != NULL);
  KDNGlobVarsState& state = KDNGlobVars();
  const bool bDownloadedFiles = usFileName == kDownloadedFilesXml;
  KDN_CHECK_ASSERT(bDownloadedFiles || usFileName == kUsedAttrValsXml);
  // A reference to the cache slot itself, so that the assignments below, and the one made inside
  // UpdateDownloadedFileInfoXmlDocFromHashtable, are seen here. The caller receives the shared
  // document, not a copy: what it changes there is what later calls get.
  CATIDOMDocument_var& spIDOMDocument =
      bDownloadedFiles ? state.s_spIDOMDocumentOnDownloadedFilesXml : state.s_spIDOMDocumentOnUsedAttrValsXml;
  // Comes before the empty check because the rebuild fills the slot. The flag may be set only once
  // the hash table is initialized: otherwise the rebuild would call
  // InitializeDownloadedFilesHashTable, which calls this method again with the flag still set,
  // without end.
  if (bDownloadedFiles && state.s_bDownloadedFilesXmlDocIsStale)
    KDN_CHECK_HR(UpdateDownloadedFileInfoXmlDocFromHashtable(), "UpdateDownloadedFileInfoXmlDocFromHashtable");
  if (!spIDOMDocument) {
    // Loaded on first use; a failed load leaves the cache empty, so that the
    // next call tries again.
    CATIDOMDocument_var spIDOMDocumentRead;
    // Read into a local handle first; the slot is filled only after the load succeeded and gave a
    // document.
    KDN_CHECK_HR(KDNXmlUtil::GetPersistentDomDocumentFromExMap(usFileName, &spIDOMDocumentRead),
                 "KDNXmlUtil::GetPersistentDomDocumentFromExMap");
    KDN_CHECK_VAR(spIDOMDocumentRead);
    spIDOMDocument = spIDOMDocumentRead;
  }
  *pspIDOMDocument = spIDOMDocument;
  KDN_RETURN_OK;
}

// For the downloaded files the hash table is the source of what is written, not the cached
// document. For the used attribute values it is the cached document, loaded first if nobody has
// asked for it yet.
HRESULT KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile(const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::WritePersistentXmlDocumentInformationToFile");
  KDN_CHECK_ASSERT(usFileName == kDownloadedFilesXml || usFileName == kUsedAttrValsXml);
  if (usFileName == kDownloadedFilesXml) {
    // The records on disk first, so that none of them is lost; then the file
    // is written straight from the records, byte for byte what the document
    // made of them would give. A value the writer must handle, or a failed
    // write, takes the way through the document (which tells the cause).
    KDN_CHECK_HR(InitializeDownloadedFilesHashTable(), "InitializeDownloadedFilesHashTable");
    KDNGlobVarsState& state = KDNGlobVars();
    std::string Bytes;
    // On false the contents of Bytes are partial and are not used further.
    if (DownloadRecordBytes(state.s_DownloadedFilesHashTable, &Bytes)) {
      CATUnicodeString usPath;
      KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, &usPath), "KDNFileUtil::CreateExMapFilePath");
      if (CATReplaceFile(usPath.ConvertToStdString(), Bytes) == 0) {
        // The file is now newer than the cached document. Building the document is put off until
        // GetPersistentDomDocument is next asked for it, which spares the work when only writes
        // follow.
        state.s_bDownloadedFilesXmlDocIsStale = TRUE;
        KDN_RETURN_OK;
      }
      KDN_TRACE("'", usPath, "' not written straight from the records");
    }
    // Called outright instead of leaving it to GetPersistentDomDocument, which rebuilds only when
    // the stale flag is set. Changing a record through SetDownloadedFileInformation does not set
    // that flag, so the cached document may be older than the records.
    KDN_CHECK_HR(UpdateDownloadedFileInfoXmlDocFromHashtable(), "UpdateDownloadedFileInfoXmlDocFromHashtable");
  }
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(GetPersistentDomDocument(usFileName, &spIDOMDocument), "GetPersistentDomDocument");
  KDN_CHECK_HR(KDNXmlUtil::WriteDomNodeToExMap(spIDOMDocument, usFileName), "KDNXmlUtil::WriteDomNodeToExMap");
  KDN_RETURN_OK;
}

// ==== downloaded-file records ===========================================================

HRESULT KDNGlobVarsUtil::InitializeDownloadedFilesHashTable() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::InitializeDownloadedFilesHashTable");
  KDNGlobVarsState& state = KDNGlobVars();
  // The file is read into the table once. Later calls return here, which lets every method that
  // uses the records call this first at little cost, and keeps a second read from overwriting
  // newer records with those on disk.
  if (state.s_bDownloadedFilesHashTableInitialized) KDN_RETURN_OK;
  const KDNFileUtil::ExMapChange NoteChange;

  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(GetPersistentDomDocument(kDownloadedFilesXml, &spIDOMDocument), "GetPersistentDomDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMNodeList_var spIDOMNodeListOnFiles;
  KDN_CHECK_HR(spIDOMDocument->GetElementsByTagName("file", spIDOMNodeListOnFiles),
               "spIDOMDocument->GetElementsByTagName");
  CATListValCATUnicodeString Names, Dates, DatesOnDisk;
  KDN_CHECK_HR(KDNXmlUtil::GetDownloadedFileInformation(spIDOMNodeListOnFiles, &Names, &Dates, &DatesOnDisk),
               "KDNXmlUtil::GetDownloadedFileInformation");
  // The three lists run in parallel: entry i of each belongs to the same "file" element.
  KDN_CHECK_ASSERT(Names.Size() == Dates.Size() && Names.Size() == DatesOnDisk.Size());

  // These lists count from 1, so the last valid index is Size() itself.
  for (int i = 1; i <= Names.Size(); ++i) {
    DownloadFileInfo Info;
    Info.m_usArasModificationDate = Dates[i];
    long long TimeStamp = 0;
    // A text that is no number stands for an unknown time stamp.
    if (DatesOnDisk[i].ConvertToNum(&TimeStamp, "%lld") != 1) TimeStamp = 0;
    Info.m_ModificationDateOnDisk = TimeStamp;
    // A name that occurs twice keeps its last entry.
    KDNHashTableDownldFileInfoValue* pValue = new KDNHashTableDownldFileInfoValue(Names[i], Info);
    // The table keeps the pointer once the insert succeeds. After a failure the record still
    // belongs to this method and is deleted before the error is returned.
    HRESULT hr = KDNHashTableUtil::Insert(pValue, &state.s_DownloadedFilesHashTable, 1, 0);
    if (FAILED(hr)) {
      delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  // Set only after every record is in. If reading fails earlier, the next call starts over, and
  // names inserted before the failure are met again as duplicates.
  state.s_bDownloadedFilesHashTableInitialized = TRUE;
  KDN_TRACE(Names.Size(), " downloaded-file records read");
  KDN_RETURN_OK;
}

// Failure is also the answer for a file without a record, not just for a technical error. In that
// case the date is set to empty, while the time stamp of the caller keeps whatever it held.
HRESULT KDNGlobVarsUtil::GetDownloadedFileInformation(const CATUnicodeString& usFileName,
                                                      CATUnicodeString* pusLastModificationDate,
                                                      long long* pLastModDateOnDisk) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetDownloadedFileInformation");
  KDN_CHECK_ASSERT(pusLastModificationDate != NULL);
  KDN_CHECK_HR(InitializeDownloadedFilesHashTable(), "InitializeDownloadedFilesHashTable");
  KDNHashTableValue* pValue = nullptr;
  if (FAILED(KDNHashTableUtil::Find(usFileName, &KDNGlobVars().s_DownloadedFilesHashTable, &pValue, 0)) ||
      !pValue) {
    *pusLastModificationDate = "";
    KDN_TRACE("no record of '", usFileName, "'");
    KDN_RETURN_FAIL;
  }
  const KDNHashTableDownldFileInfoValue* pRecord = static_cast<const KDNHashTableDownldFileInfoValue*>(pValue);
  *pusLastModificationDate = pRecord->GetArasModificationDate();
  // The time stamp is optional: a caller that needs just the date passes null.
  if (pLastModDateOnDisk) *pLastModDateOnDisk = pRecord->GetModificationDateOnDisk();
  KDN_RETURN_OK;
}

// Short form for a file in the exchange folder: it derives the path from the name and leaves the
// work to the overload with a path.
HRESULT KDNGlobVarsUtil::SetDownloadedFileInformation(const CATUnicodeString& usFileName,
                                                      const CATUnicodeString& usLastModificationDate) {
  const KDNFileUtil::ExMapChange NoteChange(usFileName);
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetDownloadedFileInformation");
  KDN_CHECK_ASSERT(!usFileName.IsNull());
  KDN_CHECK_HR(InitializeDownloadedFilesHashTable(), "InitializeDownloadedFilesHashTable");
  CATUnicodeString usPath;
  KDN_CHECK_HR(KDNFileUtil::CreateExMapFilePath(usFileName, &usPath), "KDNFileUtil::CreateExMapFilePath");
  return SetDownloadedFileInformation(usFileName, usLastModificationDate, usPath);
}

// Inserts or updates the record kept under usFileName, with the time stamp taken from the file at
// usPath. The path itself is not stored. Only memory changes; the record reaches the disk with the
// next WritePersistentXmlDocumentInformationToFile for the downloaded files.
HRESULT KDNGlobVarsUtil::SetDownloadedFileInformation(const CATUnicodeString& usFileName,
                                                      const CATUnicodeString& usLastModificationDate,
                                                      const CATUnicodeString& usPath) {
  const KDNFileUtil::ExMapChange NoteChange(usFileName);
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::SetDownloadedFileInformation");
  KDN_CHECK_ASSERT(!usFileName.IsNull());
  KDN_CHECK_HR(InitializeDownloadedFilesHashTable(), "InitializeDownloadedFilesHashTable");
  long long TimeStamp = 0;
  // Read before the table is touched, so a failure here leaves an existing record as it was and
  // adds no new one.
  KDN_CHECK_HR(KDNFileUtil::GetModTimestampFromFile(usPath, &TimeStamp), "KDNFileUtil::GetModTimestampFromFile");

  CATHashTabKDNHashTableDownldFileInfoValue& Ht = KDNGlobVars().s_DownloadedFilesHashTable;
  KDNHashTableValue* pValue = nullptr;
  if (SUCCEEDED(KDNHashTableUtil::Find(usFileName, &Ht, &pValue, 0)) && pValue) {
    KDNHashTableDownldFileInfoValue* pRecord = static_cast<KDNHashTableDownldFileInfoValue*>(pValue);
    // An empty date or a zero time stamp means "not known" and keeps the old value. With a record
    // of date "D1" and stamp 500, a call with an empty date and a file stamp of 700 leaves "D1"
    // and 700.
    if (!usLastModificationDate.IsNull()) pRecord->SetArasModificationDate(usLastModificationDate);
    if (TimeStamp != 0) pRecord->SetModificationDateOnDisk(TimeStamp);
    KDN_TRACE("'", usFileName, "' updated: '", pRecord->GetArasModificationDate(), "' / ",
              static_cast<long long>(pRecord->GetModificationDateOnDisk()));
    KDN_RETURN_OK;
  }
  DownloadFileInfo Info;
  // A new record has no older values to keep, so an empty date and a zero time stamp are stored as
  // they are.
  Info.m_usArasModificationDate = usLastModificationDate;
  Info.m_ModificationDateOnDisk = TimeStamp;
  KDNHashTableDownldFileInfoValue* pRecord = new KDNHashTableDownldFileInfoValue(usFileName, Info);
  // As when reading the file, the table owns the record only after a successful insert.
  HRESULT hr = KDNHashTableUtil::Insert(pRecord, &Ht, 1, 0);
  if (FAILED(hr)) {
    delete pRecord;
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_TRACE("'", usFileName, "' recorded: '", usLastModificationDate, "' / ", TimeStamp);
  KDN_RETURN_OK;
}

// Builds a whole new document from the table instead of patching the cached one. Handles given out
// earlier still point to the previous document and do not see the new content.
HRESULT KDNGlobVarsUtil::UpdateDownloadedFileInfoXmlDocFromHashtable() {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::UpdateDownloadedFileInfoXmlDocFromHashtable");
  // The records on disk first, so that none of them is lost.
  KDN_CHECK_HR(InitializeDownloadedFilesHashTable(), "InitializeDownloadedFilesHashTable");
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(KDNXmlUtil::CreateEmptyDOMDocument("root", &spIDOMDocument), "KDNXmlUtil::CreateEmptyDOMDocument");
  CATIDOMElement_var spIDOMElementOnRoot;
  KDN_CHECK_HR(spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot), "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_VAR(spIDOMElementOnRoot);

  KDNGlobVarsState& state = KDNGlobVars();
  int Position = 0;
  // Same walk and order as in DownloadRecordBytes, which has to give the same file.
  while (KDNHashTableValue* pValue = state.s_DownloadedFilesHashTable.Next(Position)) {
    const KDNHashTableDownldFileInfoValue* pRecord = static_cast<const KDNHashTableDownldFileInfoValue*>(pValue);
    CATIDOMElement_var spIDOMElementOnFile;
    KDN_CHECK_HR(spIDOMDocument->CreateElement("file", spIDOMElementOnFile), "spIDOMDocument->CreateElement");
    CATUnicodeString usDateOnDisk;
    // The same decimal form as the "%lld" used for the direct write, and the form that
    // InitializeDownloadedFilesHashTable parses.
    usDateOnDisk.BuildFromNum(static_cast<long long>(pRecord->GetModificationDateOnDisk()), "%lld");
    // Values go in as they are: the writer escapes them once.
    KDN_CHECK_HR(spIDOMElementOnFile->SetAttribute("name", pRecord->GetKey()), "spIDOMElementOnFile->SetAttribute");
    KDN_CHECK_HR(spIDOMElementOnFile->SetAttribute("lastModificationDate", pRecord->GetArasModificationDate()),
                 "spIDOMElementOnFile->SetAttribute");
    KDN_CHECK_HR(spIDOMElementOnFile->SetAttribute("lastModDateOnDisk", usDateOnDisk),
                 "spIDOMElementOnFile->SetAttribute");
    CATIDOMNode_var spIDOMNodeAppended;
    KDN_CHECK_HR(spIDOMElementOnRoot->AppendChild(spIDOMElementOnFile, spIDOMNodeAppended),
                 "spIDOMElementOnRoot->AppendChild");
  }
  // Put in place only when complete.
  state.s_spIDOMDocumentOnDownloadedFilesXml = spIDOMDocument;
  // Cleared last: after an error further up, the old document and the stale mark both remain, and
  // the next request tries again.
  state.s_bDownloadedFilesXmlDocIsStale = FALSE;
  KDN_RETURN_OK;
}

// Sorts the results into nodes of good downloads and a list of failures to report. Failed
// downloads do not make the method fail: it returns OK once they are reported, so a caller cannot
// tell from the HRESULT whether every file arrived.
HRESULT KDNGlobVarsUtil::ProcessDownloadResult(const CATListValKDNCftResultMessage& ResultMessages,
                                               CATListValCATBaseUnknown_var* pPdmNodes) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::ProcessDownloadResult");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(GetGlobalPdmNodeContainer(&spIPdmNodeCont), "GetGlobalPdmNodeContainer");
  CATListValCATUnicodeString FailedFiles, Messages;
  for (int i = 1; i <= ResultMessages.Size(); ++i) {
    const KDNCftResultMessage& Result = ResultMessages[i];
    if (Result.GetResult() == "OK") {
      KDNIPdmNode_var spIPdmNode;
      CATBoolean bFound = FALSE;
      KDN_CHECK_HR(spIPdmNodeCont->GetPdmNodeByKey(Result.GetFileObjectKey(), &spIPdmNode, &bFound),
                   "spIPdmNodeCont->GetPdmNodeByKey");
      // A good result without a known node is passed over silently. Nodes are added behind what
      // the list already holds, and a caller with no interest in them passes null.
      if (bFound && !!spIPdmNode && pPdmNodes) pPdmNodes->Append(spIPdmNode);
    } else {
      // Name and message are appended together so that both lists keep the same length; the loops
      // and calls below pair them by index.
      FailedFiles.Append(Result.GetFileName());
      Messages.Append(Result.GetMessage());
    }
  }
  if (FailedFiles.Size() == 0) {
    KDN_TRACE("all downloads successful, returning");
    KDN_RETURN_OK;
  }
  if (GetUseBatchMode()) {
    // No session object to collect them: the files and their reasons go to
    // the batch error list as the information list would show them.
    CATListValCATUnicodeString Entries;
    for (int i = 1; i <= FailedFiles.Size(); ++i) {
      CATUnicodeString usEntry = FailedFiles[i];
      // For example "a.CATPart" with the message "timeout" becomes "a.CATPart ( timeout )";
      // without a message the bare name is listed.
      if (Messages[i].GetLengthInChar() > 0) usEntry += " ( " + Messages[i] + " )";
      Entries.Append(usEntry);
    }
    KDN_CHECK_HR(AddMessageToInfoListDialog(KDNMessageUtil::FileDownloadError(Entries), TRUE),
                 "AddMessageToInfoListDialog");
    KDN_RETURN_OK;
  }
  KDNIGlobal_var spIGlobal;
  KDN_CHECK_HR(GetGlobalInterface(&spIGlobal), "GetGlobalInterface");
  KDN_CHECK_HR(spIGlobal->AddCouldNotDownloadFilesInfo(FailedFiles, Messages),
               "spIGlobal->AddCouldNotDownloadFilesInfo");
  KDN_RETURN_OK;
}

// ==== recently used attribute values ======================================================

HRESULT KDNGlobVarsUtil::GetPersistentXmlElement(const CATUnicodeString& usFileName,
                                                 const CATUnicodeString& usElementTag,
                                                 const CATUnicodeString& usNameValue,
                                                 CATIDOMElement_var* pspIDOMElement) {
  // Finds the element by tag and name below the root, or creates it. The result belongs to the
  // shared cached document, so attributes set on it by the caller take effect there without being
  // put back.
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetPersistentXmlElement");
  KDN_CHECK_ASSERT(pspIDOMElement != NULL);
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(GetPersistentDomDocument(usFileName, &spIDOMDocument), "GetPersistentDomDocument");
  CATIDOMElement_var spIDOMElementOnRoot;
  KDN_CHECK_HR(spIDOMDocument->GetDocumentElement(spIDOMElementOnRoot), "spIDOMDocument->GetDocumentElement");
  KDN_CHECK_ASSERT(spIDOMElementOnRoot != NULL_var);
  CATListValCATBaseUnknown_var Matches;
  KDN_CHECK_HR(KDNXmlUtil::GetElements(spIDOMElementOnRoot, usElementTag, "name", usNameValue, &Matches),
               "KDNXmlUtil::GetElements");
  // An empty name would match every element of the tag: only an exact match
  // on "name" counts.
  CATListValCATBaseUnknown_var ExactMatches;
  for (int i = 1; i <= Matches.Size(); ++i) {
    CATIDOMElement_var spIDOMElement(Matches[i]);
    CATUnicodeString usName;
    if (!!spIDOMElement && SUCCEEDED(spIDOMElement->GetAttribute("name", usName)) && usName == usNameValue)
      ExactMatches.Append(Matches[i]);
  }
  // A name may occur once per tag. Elements are added here only when no exact match exists, which
  // keeps that true.
  KDN_CHECK_ASSERT(ExactMatches.Size() <= 1);
  if (ExactMatches.Size() == 1) {
    CATIDOMElement_var spIDOMElement(ExactMatches[1]);
    KDN_CHECK_VAR(spIDOMElement);
    *pspIDOMElement = spIDOMElement;
    KDN_RETURN_OK;
  }
  CATIDOMElement_var spIDOMElementNew;
  KDN_CHECK_HR(spIDOMDocument->CreateElement(usElementTag, spIDOMElementNew), "spIDOMDocument->CreateElement");
  // The name is set at creation because it is the key by which the next call finds the element
  // again.
  KDN_CHECK_HR(spIDOMElementNew->SetAttribute("name", usNameValue), "spIDOMElementNew->SetAttribute");
  CATIDOMNode_var spIDOMNodeAppended;
  KDN_CHECK_HR(spIDOMElementOnRoot->AppendChild(spIDOMElementNew, spIDOMNodeAppended),
               "spIDOMElementOnRoot->AppendChild");
  *pspIDOMElement = spIDOMElementNew;
  KDN_RETURN_OK;
}

// Puts the value at the front of the recent list of the attribute. This changes the document in
// memory; WritePersistentXmlDocumentInformationToFile has to be called for the values to be kept
// on disk.
HRESULT KDNGlobVarsUtil::AddToUsedAttrValInformation(const CATUnicodeString& usAttrName,
                                                     const CATUnicodeString& usValue) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::AddToUsedAttrValInformation");
  KDN_CHECK_ASSERT(!usAttrName.IsNull());
  CATUnicodeString usStoredValue = WithoutControlCharacters(usValue);
  // Tested after the cleaning, so a value of nothing but control characters is also stored as
  // "@@@".
  if (usStoredValue.IsNull()) usStoredValue = kEmptyUsedAttrValue;

  CATListValCATUnicodeString Values;
  KDN_CHECK_HR(GetUsedAttrValueList(usAttrName, &Values), "GetUsedAttrValueList");
  // Searched in its stored form, since that is what the list holds; the raw value could miss an
  // earlier entry.
  const int iPosition = Values.Locate(usStoredValue);
  if (iPosition > 0) Values.RemovePosition(iPosition);
  // Removing the old entry first makes a repeated value move up instead of appearing twice: A, B,
  // C with B used again becomes B, A, C. A new value on a full list makes eleven entries, and the
  // loop below drops the last one, the least recently used.
  Values.InsertAt(1, usStoredValue);
  while (Values.Size() > kMaxUsedAttrValues) Values.RemovePosition(Values.Size());

  CATUnicodeString usJoined;
  KDN_CHECK_HR(KDNStringUtil::ConvertListToString(Values, "|", &usJoined), "KDNStringUtil::ConvertListToString");
  CATIDOMElement_var spIDOMElement;
  KDN_CHECK_HR(GetPersistentXmlElement(kUsedAttrValsXml, "attribute", usAttrName, &spIDOMElement),
               "GetPersistentXmlElement");
  // Replaces the whole joined list, for example "B|A|C", with the newest value first.
  KDN_CHECK_HR(spIDOMElement->SetAttribute("recentlyUsedValues", usJoined), "spIDOMElement->SetAttribute");
  KDN_TRACE("'", usAttrName, "' -> '", usJoined, "'");
  KDN_RETURN_OK;
}

// Values come back with the most recently used first. The list is emptied at the start, so nothing
// the caller had in it survives, even on a later error.
HRESULT KDNGlobVarsUtil::GetUsedAttrValueList(const CATUnicodeString& usAttrName, CATListValCATUnicodeString* pValues) {
  KDN_DEBUG_SCOPE("KDNGlobVarsUtil::GetUsedAttrValueList");
  KDN_CHECK_ASSERT(!usAttrName.IsNull());
  KDN_CHECK_ASSERT(pValues != NULL);
  pValues->RemoveAll();
  CATIDOMDocument_var spIDOMDocument;
  KDN_CHECK_HR(GetPersistentDomDocument(kUsedAttrValsXml, &spIDOMDocument), "GetPersistentDomDocument");
  KDN_CHECK_VAR(spIDOMDocument);
  CATIDOMNodeList_var spIDOMNodeListOnAttributes;
  KDN_CHECK_HR(spIDOMDocument->GetElementsByTagName("attribute", spIDOMNodeListOnAttributes),
               "spIDOMDocument->GetElementsByTagName");
  CATListValCATUnicodeString Names, JoinedValues;
  KDN_CHECK_HR(KDNXmlUtil::GetUsedAttrValInformation(spIDOMNodeListOnAttributes, &Names, &JoinedValues),
               "KDNXmlUtil::GetUsedAttrValInformation");
  KDN_CHECK_ASSERT(Names.Size() == JoinedValues.Size());
  const int iPosition = Names.Locate(usAttrName);
  // An attribute without an entry is no error: the result is OK with an empty list, which is what
  // AddToUsedAttrValInformation relies on for the first value of an attribute.
  if (iPosition <= 0) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNStringUtil::ConvertStringToList(JoinedValues[iPosition], "|", pValues),
               "KDNStringUtil::ConvertStringToList");
  KDN_RETURN_OK;
}
