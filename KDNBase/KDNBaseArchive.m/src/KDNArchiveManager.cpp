// The archive model, the process-wide keeper of read structure archives with
// its queries, and the recorded time stamps of archive files.

#include "KDNArchiveManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "CATError.h"
#include "CATIXMLSAXFactory.h"
#include "CATPathUtil.h"
#include "KDNArchiveSAXHandlers.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNSchemaUtil.h"

// Both managers are shared state. The static GetStoredExMapPath reads and fills
// g_KDNArchiveManager, and the KDNArchive methods go straight to g_KDNTimeStampManager, so a
// second manager object would still use the folder and the stamps held here.
KDNArchiveManager g_KDNArchiveManager;
KDNTimeStampManager g_KDNTimeStampManager;

namespace {

// The element and attribute names must stay equal to the strings compared in
// KDNArchiveSAXDocumentHandler, which ignores an element name it does not know. The content model
// puts PartData before Children and Root before the Parts.
const char* const kArcDTDText =
    "<!ELEMENT RVQArchive (Root,Part*,NonCatia*,Table*)>\n"
    "<!ATTLIST RVQArchive Version CDATA #IMPLIED>\n"
    "<!ATTLIST RVQArchive CreatedBy CDATA #IMPLIED>\n"
    "<!ATTLIST RVQArchive Key CDATA #IMPLIED>\n"
    "<!ELEMENT Root (PartData,Children)>\n"
    "<!ATTLIST Root ParentPartnumber CDATA #IMPLIED>\n"
    "<!ATTLIST Root InAssembly CDATA #IMPLIED>\n"
    "<!ELEMENT Part (PartData,Children)>\n"
    "<!ATTLIST Part Id CDATA #REQUIRED>\n"
    "<!ELEMENT PartData (AttributeList,ModelInfos?,FeatureList?)>\n"
    "<!ELEMENT AttributeList (Attribute*)>\n"
    "<!ELEMENT Attribute (#PCDATA)>\n"
    "<!ATTLIST Attribute Name CDATA #REQUIRED>\n"
    "<!ELEMENT ModelInfos (Attribute*)>\n"
    "<!ELEMENT FeatureList (Feature*)>\n"
    "<!ELEMENT Feature (Attribute*)>\n"
    "<!ELEMENT Children (Child*)>\n"
    "<!ELEMENT Child (#PCDATA)>\n"
    "<!ATTLIST Child ChildId CDATA #REQUIRED>\n"
    "<!ATTLIST Child InstanceName CDATA #REQUIRED>\n"
    "<!ATTLIST Child Matrix CDATA #IMPLIED>\n"
    "<!ELEMENT NonCatia (NonCatiaData)>\n"
    "<!ATTLIST NonCatia Id CDATA #REQUIRED>\n"
    "<!ATTLIST NonCatia InExtraDir CDATA #IMPLIED>\n"
    "<!ELEMENT NonCatiaData (AttributeList)>\n"
    "<!ELEMENT Table (TableData)>\n"
    "<!ATTLIST Table Id CDATA #REQUIRED>\n"
    "<!ELEMENT TableData (AttributeList)>\n";

// Looked up among the Attribute elements of PartData, TableData and NonCatiaData, so they must be
// spelled like the Name values in the structure file.
const char* const kArcFileName = "FILENAME";
const char* const kArcCgrFileName = "CGRFILENAME";

void ArcDumpAttributes(const KDNArchiveAttributes& iAttributes) {
  for (const auto& pAttribute : iAttributes)
    KDN_TRACE_LINE("RVQArchiveAttribute ", pAttribute->m_usName, " ", pAttribute->m_usValue);
}

// A Root or Part whose element had no PartData passes null here, which prints nothing.
void ArcDumpPartData(const KDNArchivePartData* pPartData) {
  if (!pPartData) return;
  KDN_TRACE_LINE("RVQArchivePartData");
  ArcDumpAttributes(pPartData->m_Attributes);
  KDN_TRACE_LINE("RVQArchiveModelInfos");
  ArcDumpAttributes(pPartData->m_ModelInfos);
  KDN_TRACE_LINE("RVQArchiveFeatureList");
  for (const auto& pFeature : pPartData->m_Features) {
    KDN_TRACE_LINE("RVQArchiveFeature");
    ArcDumpAttributes(pFeature->m_Attributes);
  }
}

void ArcDumpChildren(const KDNArchiveChildren* pChildren) {
  if (!pChildren) return;
  KDN_TRACE_LINE("RVQArchiveChildren");
  for (const auto& pChild : pChildren->m_Children)
    KDN_TRACE_LINE("RVQArchiveChild '", pChild->m_usChildId, "' '", pChild->m_usInstanceName, "' '",
                   pChild->m_usMatrix, "'");
}

// The "FILENAME" of a non-CATIA entry; empty when it has no data.
CATUnicodeString ArcNonCatiaFileName(const KDNArchiveNonCatia& iEntry) {
  return iEntry.m_pData ? iEntry.m_pData->GetAttribute(kArcFileName) : CATUnicodeString();
}

// The path of a non-CATIA file in the folder; false (traced) when the name
// is no single path component.
bool ArcNonCatiaPath(const CATUnicodeString& usFolder, const CATUnicodeString& usName, CATUnicodeString* pusPath) {
  // The name comes out of the structure file. One with a folder part, such as "sub/a.txt", is
  // refused, so that the joined path names an entry directly in usFolder.
  if (!CATIsSinglePathComponent(usName)) {
    KDN_TRACE_LINE("KDNArchive -> refused file name '", usName, "'");
    return false;
  }
  const HRESULT hr = KDNFileUtil::MakePath(usFolder, usName, pusPath);
  // The callers get a plain false and no HRESULT, so the error is dropped here instead of being
  // left pending.
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return false;
  }
  return true;
}

}  // namespace

// ---- model ----

KDNArchiveAttribute::KDNArchiveAttribute(const CATUnicodeString& iName, const CATUnicodeString& iValue)
    : m_usName(iName), m_usValue(iValue) {}
KDNArchiveAttribute::~KDNArchiveAttribute() = default;

// A linear search in which the first match wins: with A=1 followed by A=2, asking for A gives 1.
// An absent name and an attribute with an empty value both come back as an empty string.
CATUnicodeString KDNArchiveGetAttribute(const KDNArchiveAttributes& iAttributes, const CATUnicodeString& iName) {
  for (const auto& pAttribute : iAttributes)
    if (pAttribute->m_usName == iName) return pAttribute->m_usValue;
  return CATUnicodeString();
}

KDNArchiveAttributeOwner::~KDNArchiveAttributeOwner() = default;
CATUnicodeString KDNArchiveAttributeOwner::GetAttribute(const CATUnicodeString& iName) const {
  return KDNArchiveGetAttribute(m_Attributes, iName);
}

KDNArchivePartData::~KDNArchivePartData() = default;
// Searches the AttributeList values alone; entries of m_ModelInfos and of the features are not
// found this way.
CATUnicodeString KDNArchivePartData::GetAttribute(const CATUnicodeString& iName) const {
  return KDNArchiveGetAttribute(m_Attributes, iName);
}

KDNArchiveChild::~KDNArchiveChild() = default;
KDNArchiveChildren::~KDNArchiveChildren() = default;
KDNArchiveRoot::~KDNArchiveRoot() = default;
KDNArchivePart::~KDNArchivePart() = default;
KDNArchiveTable::~KDNArchiveTable() = default;
KDNArchiveNonCatia::~KDNArchiveNonCatia() = default;

KDNArchive::KDNArchive() = default;
KDNArchive::~KDNArchive() = default;

// Appends one value per Part, empty where the data or the attribute is missing, and does not clear
// the list. Positions therefore follow m_Parts: if the second of three Parts lacks the attribute,
// the values are "a", "", "c". GetFileNamesAndCgrFileNames needs this to keep its two lists in
// step.
void KDNArchive::GetPartAttributes(const CATUnicodeString& iName, CATListValCATUnicodeString& ioValues) const {
  for (const auto& pPart : m_Parts)
    ioValues.Append(pPart->m_pPartData ? pPart->m_pPartData->GetAttribute(iName) : CATUnicodeString());
}

// Keeps one entry per Table, empty ones included, for the same pairing as with the Parts.
void KDNArchive::GetTableAttributes(const CATUnicodeString& iName, CATListValCATUnicodeString& ioValues) const {
  for (const auto& pTable : m_Tables)
    ioValues.Append(pTable->m_pTableData ? pTable->m_pTableData->GetAttribute(iName) : CATUnicodeString());
}

// Empty may mean no Root, a Root without PartData, or an attribute that is missing or empty.
CATUnicodeString KDNArchive::GetRootAttribute(const CATUnicodeString& iName) const {
  if (!m_pRoot || !m_pRoot->m_pPartData) return CATUnicodeString();
  return m_pRoot->m_pPartData->GetAttribute(iName);
}

// Goes from the last entry to the first, so files a, b, c are appended as c, b, a. Entries without
// data or without a file name are left out, so a position in the result says nothing about the
// position in m_NonCatia.
void KDNArchive::GetNonCatiaFilesInExtraDir(CATListValCATUnicodeString& ioFileNames) const {
  for (auto it = m_NonCatia.rbegin(); it != m_NonCatia.rend(); ++it) {
    if ((*it)->m_usInExtraDir != "1" || !(*it)->m_pData) continue;
    const CATUnicodeString usName = (*it)->m_pData->GetAttribute(kArcFileName);
    if (usName.GetLengthInChar() > 0) ioFileNames.Append(usName);
  }
}

// The counterpart of GetNonCatiaFilesInExtraDir: whatever is not exactly "1" belongs here,
// including the empty value of an entry that had no InExtraDir attribute. A named entry thus
// appears in one of the two lists and not in both.
void KDNArchive::GetNonCatiaFilesInXmap(CATListValCATUnicodeString& ioFileNames) const {
  for (auto it = m_NonCatia.rbegin(); it != m_NonCatia.rend(); ++it) {
    if ((*it)->m_usInExtraDir == "1" || !(*it)->m_pData) continue;
    const CATUnicodeString usName = (*it)->m_pData->GetAttribute(kArcFileName);
    if (usName.GetLengthInChar() > 0) ioFileNames.Append(usName);
  }
}

// Compares the present time stamp of the archive's non-CATIA files with the recorded one. Whatever
// cannot be checked counts as changed: no folder, a refused name, no recorded stamp, an unreadable
// file. False therefore means that all named files matched, or that there were none.
// SetTimeStampForNonCatiaFiles has to run first, or the first named file already gives true.
bool KDNArchive::GetNonCatiaChanged() const {
  KDN_DEBUG_SCOPE("KDNArchive::GetNonCatiaChanged");
  const CATUnicodeString usStored = KDNArchiveManager::GetStoredExMapPath();
  CATUnicodeString usExMap;
  const HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMap);
  // The paths below are built from usStored; the fresh lookup only has to succeed with a non-empty
  // result.
  if (FAILED(hr) || usExMap.GetLengthInChar() == 0 || usStored.GetLengthInChar() == 0) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("KDNSchemaUtil::GetExMapPath failed");
    return true;
  }
  CATListValCATUnicodeString Names;
  GetNonCatiaFilesInExtraDir(Names);
  GetNonCatiaFilesInXmap(Names);
  // CATListVal positions start at 1, so the loop runs from 1 up to and including Size().
  for (int i = 1; i <= Names.Size(); i++) {
    CATUnicodeString usPath;
    if (!ArcNonCatiaPath(usStored, Names[i], &usPath)) return true;
    const CATUnicodeString usRecorded = g_KDNTimeStampManager.GetTimeStamp(usPath);
    // Empty can only mean that nothing was recorded, because Update stores a stamp only after a
    // successful read and that text has at least its digits and the point.
    if (usRecorded.GetLengthInChar() == 0) {
      KDN_TRACE("no time stamp recorded for '", usPath, "'");
      return true;
    }
    CATUnicodeString usCurrent;
    if (FAILED(KDNTimeStampManager::GetFileTimeStamp(usPath, &usCurrent)) || usCurrent.GetLengthInChar() == 0) {
      KDN_TRACE("cannot read the time stamp of '", usPath, "'");
      return true;
    }
    // Tests for a difference, not for a later time, so a file put back with an older date also
    // counts as changed. Comparing text works because both stamps come from GetFileTimeStamp.
    if (usCurrent != usRecorded) {
      KDN_TRACE("changed: '", usPath, "'");
      return true;
    }
  }
  return false;
}

// Makes the present state of the files the one that GetNonCatiaChanged compares with later. Both
// build their paths from GetStoredExMapPath, and these paths are the keys of the recorded stamps,
// so the two must keep using the same folder.
HRESULT KDNArchive::SetTimeStampForNonCatiaFiles() const {
  KDN_DEBUG_SCOPE("KDNArchive::SetTimeStampForNonCatiaFiles");
  const CATUnicodeString usStored = KDNArchiveManager::GetStoredExMapPath();
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATListValCATUnicodeString Names;
  GetNonCatiaFilesInExtraDir(Names);
  GetNonCatiaFilesInXmap(Names);
  for (int i = 1; i <= Names.Size(); i++) {
    CATUnicodeString usPath;
    // A refused name is skipped, and a file that cannot be read keeps its earlier stamp, if it had
    // one. Neither makes the result a failure.
    if (ArcNonCatiaPath(usStored, Names[i], &usPath)) g_KDNTimeStampManager.Update(usPath);
  }
  KDN_RETURN_OK;
}

// Leaves at once when tracing is off, so the call in Read does not walk the whole model for
// nothing.
void KDNArchive::Dump() const {
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDN_TRACE_LINE("RVQArchive");
  if (m_pRoot) {
    KDN_TRACE_LINE("RVQArchiveRoot '", m_pRoot->m_usParentPartnumber, "' '", m_pRoot->m_usInAssembly, "'");
    ArcDumpPartData(m_pRoot->m_pPartData.get());
    ArcDumpChildren(m_pRoot->m_pChildren.get());
  }
  for (const auto& pPart : m_Parts) {
    KDN_TRACE_LINE("RVQArchivePart '", pPart->m_usId, "'");
    ArcDumpPartData(pPart->m_pPartData.get());
    ArcDumpChildren(pPart->m_pChildren.get());
  }
  for (const auto& pNonCatia : m_NonCatia) {
    KDN_TRACE_LINE("RVQArchiveNonCatia '", pNonCatia->m_usId, "' '", pNonCatia->m_usInExtraDir, "'");
    if (pNonCatia->m_pData) {
      KDN_TRACE_LINE("RVQArchiveNonCatiaData");
      ArcDumpAttributes(pNonCatia->m_pData->m_Attributes);
    }
  }
}

// ---- the keeper ----

KDNArchiveManager::KDNArchiveManager() = default;
KDNArchiveManager::~KDNArchiveManager() = default;

// m_Paths and m_Archives run in parallel, but the list counts from 1 and the vector from 0:
// position 1 is m_Archives[0], and Locate gives 0 for an unknown path. The manager keeps
// ownership; the pointer is good until the archive is removed, read again or dropped by Empty.
// Adding other archives only moves the unique_ptr, not the archive itself.
KDNArchive* KDNArchiveManager::FirstArchive(const CATUnicodeString& usPath) const {
  const int iPosition = m_Paths.Locate(usPath);
  return iPosition > 0 ? m_Archives[static_cast<size_t>(iPosition - 1)].get() : nullptr;
}

const KDNArchive* KDNArchiveManager::GetArchive(const CATUnicodeString& usPath) const { return FirstArchive(usPath); }

void KDNArchiveManager::RemoveArchive(const CATUnicodeString& usPath) {
  // Goes backwards so that an erase does not shift positions still to be visited, and removes from
  // both lists to keep them parallel. With paths A, B, A, removing A takes out 3 and then 1,
  // leaving B with its own archive at index 0.
  for (int i = m_Paths.Size(); i >= 1; i--) {
    if (m_Paths[i] != usPath) continue;
    m_Archives.erase(m_Archives.begin() + (i - 1));
    m_Paths.RemovePosition(i);
  }
}

// Parses into a new archive and puts it in place of the earlier one for this path only when the
// parse succeeded. After a false result the earlier archive, if there was one, is still there and
// still answers the queries.
bool KDNArchiveManager::Read(const CATUnicodeString& usPath) {
  KDN_DEBUG_SCOPE("KDNArchiveManager::Read");
  unsigned char bExists = 0;
  HRESULT hr = KDNFileUtil::FileExists(usPath, &bExists);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || !bExists) {
    KDN_TRACE("Archive File: ", usPath, " does not exist");
    return false;
  }
  KDN_TRACE("Reading Archive from:", usPath);

  // Owned here until it is handed to m_Archives. The document handler has just the raw pointer, so
  // the archive must outlive the parse; on failure it is destroyed on return with whatever was
  // filled in.
  auto pArchive = std::make_unique<KDNArchive>();
  KDNArchiveSAXDocumentHandler* pDocumentHandler = new KDNArchiveSAXDocumentHandler(pArchive.get());
  KDNArchiveSAXErrorHandler* pErrorHandler = new KDNArchiveSAXErrorHandler();
  {
    // The block ends the factory and parser references before the handlers are released below.
    CATIXMLSAXFactory_var spFactory;
    CATISAXParser_var spParser;
    hr = ::CreateCATIXMLSAXFactory(CLSID_XML4C_SAX, spFactory);
    // Success with a null pointer is turned into E_FAIL, so the next step is not called through
    // it. Each step runs only while hr is good, and the first failure is the one that reaches the
    // check after the block.
    if (SUCCEEDED(hr) && !spFactory) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = spFactory->CreateParser(spParser);
    if (SUCCEEDED(hr) && !spParser) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = spParser->SetDocumentHandler(CATISAXDocumentHandler_var(pDocumentHandler));
    if (SUCCEEDED(hr)) hr = spParser->SetErrorHandler(CATISAXErrorHandler_var(pErrorHandler));
    if (SUCCEEDED(hr)) hr = spParser->Parse(usPath);
  }
  // Has to be read before Release, which may destroy the handler.
  const unsigned char bError = pErrorHandler->HasError();
  pDocumentHandler->Release();
  pErrorHandler->Release();

  // Both tests are needed: the error handler answers S_OK even to a fatal error, so a faulty file
  // may show only in bError, while a failed factory or parser call shows only in hr.
  if (bError || FAILED(hr)) {
    KDN_TRACE("Parse error in structure file");
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) {
        KDN_TRACE(pError->GetNLSMessage());
        pError->Release();
      }
      // The parser's error is told here; the callers raise their own.
      CATError::CATCleanLastError();
    }
    return false;
  }
  // Comes after the last failure exit, so a bad file does not cost the archive already held, and
  // before the append, so the path is not listed twice.
  RemoveArchive(usPath);
  pArchive->Dump();
  // The move leaves pArchive null, which is why Dump comes first. Archive and path are appended
  // together to keep their positions equal.
  m_Archives.push_back(std::move(pArchive));
  m_Paths.Append(usPath);
  return true;
}

const char* KDNArchiveManager::DTDText() { return kArcDTDText; }

bool KDNArchiveManager::WriteDTD(const CATUnicodeString& usPath) {
  KDN_DEBUG_SCOPE("KDNArchiveManager::WriteDTD");
  KDN_TRACE("Writing DTDfile to:", usPath);
  // The size handed on is that of the text without its closing zero, so no zero byte ends up in
  // the file.
  const std::string Text(kArcDTDText);
  const HRESULT hr = KDNFileUtil::ReplaceFileContent(usPath, Text.data(), Text.size());
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("cannot write '", usPath, "'");
    return false;
  }
  return true;
}

// Appends the Parts, then the Tables, then the Root, in the same order to both lists and with
// empty strings for missing values. Entries added by one call pair up by position: two Parts, one
// Table and the Root give four in each list, the Root last. An unknown path appends nothing.
void KDNArchiveManager::GetFileNamesAndCgrFileNames(const CATUnicodeString& usPath,
                                                    CATListValCATUnicodeString& ioFileNames,
                                                    CATListValCATUnicodeString& ioCgrFileNames) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  if (!pArchive) return;
  pArchive->GetPartAttributes(kArcFileName, ioFileNames);
  pArchive->GetPartAttributes(kArcCgrFileName, ioCgrFileNames);
  pArchive->GetTableAttributes(kArcFileName, ioFileNames);
  pArchive->GetTableAttributes(kArcCgrFileName, ioCgrFileNames);
  ioFileNames.Append(pArchive->GetRootAttribute(kArcFileName));
  ioCgrFileNames.Append(pArchive->GetRootAttribute(kArcCgrFileName));
}

void KDNArchiveManager::GetPartAttributes(const CATUnicodeString& usPath, const CATUnicodeString& usAttrName,
                                          CATListValCATUnicodeString& ioValues) const {
  if (const KDNArchive* pArchive = FirstArchive(usPath)) pArchive->GetPartAttributes(usAttrName, ioValues);
}

CATUnicodeString KDNArchiveManager::GetRootAttribute(const CATUnicodeString& usPath,
                                                     const CATUnicodeString& usAttrName) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  return pArchive ? pArchive->GetRootAttribute(usAttrName) : CATUnicodeString();
}

// Taken from the attribute of the Root element itself, not from the PartData list that
// GetRootAttribute searches.
CATUnicodeString KDNArchiveManager::GetParentPartNumber(const CATUnicodeString& usPath) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  return pArchive && pArchive->m_pRoot ? pArchive->m_pRoot->m_usParentPartnumber : CATUnicodeString();
}

// One value per entry in file order, empty ones included. The two file lists run backwards and
// leave entries out, so their positions must not be paired with these.
void KDNArchiveManager::GetNonCatiaAttributes(const CATUnicodeString& usPath, const CATUnicodeString& usAttrName,
                                              CATListValCATUnicodeString& ioValues) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  if (!pArchive) return;
  for (const auto& pNonCatia : pArchive->m_NonCatia)
    ioValues.Append(pNonCatia->m_pData ? pNonCatia->m_pData->GetAttribute(usAttrName) : CATUnicodeString());
}

// Read replaces the archive of a path it already holds, so the loop normally meets one match; an
// unknown path leaves the list as it was.
void KDNArchiveManager::GetNonCatiaFilesInExtraDir(const CATUnicodeString& usPath,
                                                   CATListValCATUnicodeString& ioFileNames) const {
  for (int i = 1; i <= m_Paths.Size(); i++)
    if (m_Paths[i] == usPath) m_Archives[static_cast<size_t>(i - 1)]->GetNonCatiaFilesInExtraDir(ioFileNames);
}

void KDNArchiveManager::GetNonCatiaFilesInXmap(const CATUnicodeString& usPath,
                                               CATListValCATUnicodeString& ioFileNames) const {
  for (int i = 1; i <= m_Paths.Size(); i++)
    if (m_Paths[i] == usPath) m_Archives[static_cast<size_t>(i - 1)]->GetNonCatiaFilesInXmap(ioFileNames);
}

// The first entry with this file name decides, and later ones of the same name are not looked at.
// False also stands for an unknown path or name.
bool KDNArchiveManager::IsNonCatiaInExtraDir(const CATUnicodeString& usPath,
                                             const CATUnicodeString& usFileName) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  if (!pArchive) return false;
  for (const auto& pNonCatia : pArchive->m_NonCatia)
    if (ArcNonCatiaFileName(*pNonCatia) == usFileName) return pNonCatia->m_usInExtraDir == "1";
  return false;
}

// Changes the archive in memory alone: the structure file, the file itself and its recorded time
// stamp stay. From then on GetNonCatiaChanged no longer looks at the removed entry.
void KDNArchiveManager::RemoveNonCatiaFile(const CATUnicodeString& usPath, const CATUnicodeString& usFileName) {
  for (int i = 1; i <= m_Paths.Size(); i++) {
    if (m_Paths[i] != usPath) continue;
    auto& Entries = m_Archives[static_cast<size_t>(i - 1)]->m_NonCatia;
    // Tests k before lowering it, so three entries are visited as 2, 1, 0 and an empty vector not
    // at all; an unsigned k could not end the loop by going below zero. Going backwards also keeps
    // the erase from skipping an entry.
    for (size_t k = Entries.size(); k-- > 0;)
      if (ArcNonCatiaFileName(*Entries[k]) == usFileName)
        Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// A path that was not read counts as unchanged, whereas an archive that is held but cannot be
// checked counts as changed.
bool KDNArchiveManager::GetNonCatiaChanged(const CATUnicodeString& usPath) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  return pArchive ? pArchive->GetNonCatiaChanged() : false;
}

// Without an archive there is nothing to record, which is a success.
HRESULT KDNArchiveManager::SetTimeStampForNonCatiaFiles(const CATUnicodeString& usPath) const {
  const KDNArchive* pArchive = FirstArchive(usPath);
  return pArchive ? pArchive->SetTimeStampForNonCatiaFiles() : S_OK;
}

// Asks KDNSchemaUtil at the first need and keeps the answer until Empty, even if the lookup would
// give another folder later. This keeps the paths used as time stamp keys stable between recording
// and comparing. After a failure the member stays empty, so the next call tries again.
CATUnicodeString KDNArchiveManager::GetStoredExMapPath() {
  KDN_DEBUG_SCOPE("KDNArchiveManager::GetStoredExMapPath");
  if (g_KDNArchiveManager.m_usStoredExMapPath.GetLengthInChar() == 0) {
    CATUnicodeString usExMap;
    const HRESULT hr = KDNSchemaUtil::GetExMapPath(&usExMap);
    if (SUCCEEDED(hr))
      g_KDNArchiveManager.m_usStoredExMapPath = usExMap;
    else
      KDNErrorUtil::ForgetError(hr);
  }
  return g_KDNArchiveManager.m_usStoredExMapPath;
}

// Pointers obtained from GetArchive are dead after this. The time stamps belong to the other
// manager and are kept.
void KDNArchiveManager::Empty() {
  m_Archives.clear();
  m_Paths.RemoveAll();
  m_usStoredExMapPath = CATUnicodeString();
}

// ---- time stamps ----

KDNTimeStampManager::KDNTimeStampManager() = default;
KDNTimeStampManager::~KDNTimeStampManager() = default;

HRESULT KDNTimeStampManager::GetFileTimeStamp(const CATUnicodeString& usFilePath, CATUnicodeString* pusTimeStamp) {
  KDN_DEBUG_SCOPE("KDNTimeStampManager::GetFileTimeStamp");
  KDN_CHECK_ASSERT(pusTimeStamp != NULL);
  *pusTimeStamp = CATUnicodeString();
  struct stat Status;
  // An empty path fails here like a file that cannot be reached; the output was cleared before, so
  // the caller finds an empty string.
  if (usFilePath.GetLengthInChar() == 0 || ::stat(usFilePath.ConvertToChar(), &Status) != 0) KDN_RETURN_FAIL;
  char acText[64];
  // Seconds and nanoseconds, the latter padded to nine digits: 5 s and 42 ns give "5.000000042".
  // The nanoseconds let two writes within one second differ, as far as the file system records
  // them.
  std::snprintf(acText, sizeof(acText), "%lld.%09ld", static_cast<long long>(Status.st_mtim.tv_sec),
                static_cast<long>(Status.st_mtim.tv_nsec));
  *pusTimeStamp = acText;
  KDN_RETURN_OK;
}

// Empty when nothing was recorded for exactly this path text.
CATUnicodeString KDNTimeStampManager::GetTimeStamp(const CATUnicodeString& usFilePath) const {
  const int iPosition = m_Paths.Locate(usFilePath);
  return iPosition > 0 ? m_TimeStamps[iPosition] : CATUnicodeString();
}

void KDNTimeStampManager::Update(const CATUnicodeString& usFilePath) {
  KDN_DEBUG_SCOPE("KDNTimeStampManager::Update");
  CATUnicodeString usTimeStamp;
  // A file that cannot be read leaves its earlier stamp untouched and adds no new entry.
  if (FAILED(GetFileTimeStamp(usFilePath, &usTimeStamp))) return;
  const int iPosition = m_Paths.Locate(usFilePath);
  if (iPosition > 0) {
    m_TimeStamps[iPosition] = usTimeStamp;
  } else {
    // Path and stamp are appended together, since GetTimeStamp uses the position in one list for
    // the other.
    m_Paths.Append(usFilePath);
    m_TimeStamps.Append(usTimeStamp);
  }
}

// After this an archive with a named non-CATIA file is reported as changed until its stamps are
// recorded again.
void KDNTimeStampManager::Empty() {
  m_Paths.RemoveAll();
  m_TimeStamps.RemoveAll();
}
