#ifndef KDNArchiveManager_h
#define KDNArchiveManager_h
// Structure archives as read from their structure files ("RVQArchive"
// documents), and the recorded time stamps of archive files.
//
// g_KDNArchiveManager keeps, for the whole process, one archive per
// structure-file path: Read parses the file and replaces the archive kept for
// that path (a read that fails keeps the one before). Paths are compared
// exactly, letter case included. The queries answer from the first archive
// kept for a path; a path without an archive gives empty answers (lists
// unchanged, empty texts, false, S_OK).
//
// The structure file (written by KDNArchiveUtil, format below):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <!DOCTYPE RVQArchive SYSTEM "RVQArchive.dtd">
//   <RVQArchive Version="1.0" CreatedBy="KDN" Key="" >
//     Root (ParentPartnumber, InAssembly) with PartData and Children,
//     Part (Id) with PartData and Children, one per part number,
//     NonCatia (Id, InExtraDir) with NonCatiaData,
//     Table (Id) with TableData (read, never written).
//   PartData holds an AttributeList and optionally ModelInfos and a
//   FeatureList of Features; NonCatiaData and TableData hold an
//   AttributeList; lists hold Attribute elements (Name, text the value), such
//   as "PARTNUMBER", "FILENAME" and "CGRFILENAME"; Children hold Child
//   elements (ChildId, InstanceName, Matrix).
// The reader takes values as the parser delivers them (decoded once, not
// trimmed). The text of an Attribute is all the text between its start and
// its end tag; text outside an Attribute never becomes a value. The DTD
// "RVQArchive.dtd" lies beside the structure file; the parser never loads it.
//
// Names read from a structure file (FILENAME values) are data: the
// operations here that turn one into a path (the time stamps of non-CATIA
// files) take only single path components (CATPathUtil.h) and skip or report
// any other name.
//
// Everything runs on the session's main thread; nothing here is locked.

#include <memory>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

// One Attribute: its Name and its text.
class KDNArchiveAttribute {
 public:
  KDNArchiveAttribute(const CATUnicodeString& iName, const CATUnicodeString& iValue);
  virtual ~KDNArchiveAttribute();
  CATUnicodeString m_usName;
  CATUnicodeString m_usValue;
};

typedef std::vector<std::unique_ptr<KDNArchiveAttribute>> KDNArchiveAttributes;

// The value of the first attribute of the name (exact comparison); "" when
// there is none.
CATUnicodeString KDNArchiveGetAttribute(const KDNArchiveAttributes& iAttributes, const CATUnicodeString& iName);

// An attribute list of its own: NonCatiaData, TableData and Feature share it.
class KDNArchiveAttributeOwner {
 public:
  virtual ~KDNArchiveAttributeOwner();
  CATUnicodeString GetAttribute(const CATUnicodeString& iName) const;
  KDNArchiveAttributes m_Attributes;
};

class KDNArchiveNonCatiaData : public KDNArchiveAttributeOwner {};
class KDNArchiveTableData : public KDNArchiveAttributeOwner {};
class KDNArchiveFeature : public KDNArchiveAttributeOwner {};

class KDNArchivePartData {
 public:
  virtual ~KDNArchivePartData();
  CATUnicodeString GetAttribute(const CATUnicodeString& iName) const;
  KDNArchiveAttributes m_Attributes;
  KDNArchiveAttributes m_ModelInfos;
  std::vector<std::unique_ptr<KDNArchiveFeature>> m_Features;
};

class KDNArchiveChild {
 public:
  virtual ~KDNArchiveChild();
  CATUnicodeString m_usChildId;
  CATUnicodeString m_usInstanceName;
  CATUnicodeString m_usMatrix;
};

class KDNArchiveChildren {
 public:
  virtual ~KDNArchiveChildren();
  std::vector<std::unique_ptr<KDNArchiveChild>> m_Children;
};

class KDNArchiveRoot {
 public:
  virtual ~KDNArchiveRoot();
  CATUnicodeString m_usParentPartnumber;
  CATUnicodeString m_usInAssembly;
  std::unique_ptr<KDNArchivePartData> m_pPartData;
  std::unique_ptr<KDNArchiveChildren> m_pChildren;
};

class KDNArchivePart {
 public:
  virtual ~KDNArchivePart();
  CATUnicodeString m_usId;
  std::unique_ptr<KDNArchivePartData> m_pPartData;
  std::unique_ptr<KDNArchiveChildren> m_pChildren;
};

class KDNArchiveTable {
 public:
  virtual ~KDNArchiveTable();
  CATUnicodeString m_usId;
  std::unique_ptr<KDNArchiveTableData> m_pTableData;
};

class KDNArchiveNonCatia {
 public:
  virtual ~KDNArchiveNonCatia();
  CATUnicodeString m_usId;
  CATUnicodeString m_usInExtraDir;
  std::unique_ptr<KDNArchiveNonCatiaData> m_pData;
};

// One structure file as read.
class KDNArchive {
 public:
  KDNArchive();
  virtual ~KDNArchive();
  KDNArchive(const KDNArchive&) = delete;
  KDNArchive& operator=(const KDNArchive&) = delete;

  // Each part's value, in document order (empty values too).
  void GetPartAttributes(const CATUnicodeString& iName, CATListValCATUnicodeString& ioValues) const;
  // Each table's value, in document order (empty values too).
  void GetTableAttributes(const CATUnicodeString& iName, CATListValCATUnicodeString& ioValues) const;
  // The root's value; "" without a root or its part data.
  CATUnicodeString GetRootAttribute(const CATUnicodeString& iName) const;
  // The FILENAME values of the non-CATIA entries whose InExtraDir is exactly
  // "1" (InExtraDir) or anything else (Xmap), last entry first, empty names
  // left out.
  void GetNonCatiaFilesInExtraDir(CATListValCATUnicodeString& ioFileNames) const;
  void GetNonCatiaFilesInXmap(CATListValCATUnicodeString& ioFileNames) const;
  // Whether a non-CATIA file differs from its recorded time stamp (also when
  // none was recorded, when its time stamp cannot be read, when its name is
  // no single path component, and when the exchange folder is unknown).
  bool GetNonCatiaChanged() const;
  // Records the time stamps of the non-CATIA files (files whose time stamp
  // cannot be read, or whose name is no single path component, are skipped).
  // The exchange folder's failure is returned.
  HRESULT SetTimeStampForNonCatiaFiles() const;
  // Writes the archive to the trace.
  void Dump() const;

  std::vector<std::unique_ptr<KDNArchivePart>> m_Parts;
  std::vector<std::unique_ptr<KDNArchiveTable>> m_Tables;
  std::vector<std::unique_ptr<KDNArchiveNonCatia>> m_NonCatia;
  std::unique_ptr<KDNArchiveRoot> m_pRoot;
};

class KDNArchiveManager {
 public:
  KDNArchiveManager();
  virtual ~KDNArchiveManager();
  KDNArchiveManager(const KDNArchiveManager&) = delete;
  KDNArchiveManager& operator=(const KDNArchiveManager&) = delete;

  // Parses the structure file and keeps its archive under the path, in place
  // of the one kept before. False (the archive before kept) for a missing
  // file, a file that is not well-formed, and a document the reader refuses
  // (a TableData outside a Table).
  bool Read(const CATUnicodeString& usPath);
  // Writes the 28 declarations of the DTD to the path (LF line ends), whole
  // through a temporary file; false when it cannot be written (the file at
  // the path is then unchanged).
  bool WriteDTD(const CATUnicodeString& usPath);
  // The DTD's text, as WriteDTD writes it.
  static const char* DTDText();

  void GetFileNamesAndCgrFileNames(const CATUnicodeString& usPath, CATListValCATUnicodeString& ioFileNames,
                                   CATListValCATUnicodeString& ioCgrFileNames) const;
  void GetPartAttributes(const CATUnicodeString& usPath, const CATUnicodeString& usAttrName,
                         CATListValCATUnicodeString& ioValues) const;
  CATUnicodeString GetRootAttribute(const CATUnicodeString& usPath, const CATUnicodeString& usAttrName) const;
  CATUnicodeString GetParentPartNumber(const CATUnicodeString& usPath) const;
  void GetNonCatiaAttributes(const CATUnicodeString& usPath, const CATUnicodeString& usAttrName,
                             CATListValCATUnicodeString& ioValues) const;
  // Over every archive kept for the path (after a Read there is one).
  void GetNonCatiaFilesInExtraDir(const CATUnicodeString& usPath, CATListValCATUnicodeString& ioFileNames) const;
  void GetNonCatiaFilesInXmap(const CATUnicodeString& usPath, CATListValCATUnicodeString& ioFileNames) const;
  bool IsNonCatiaInExtraDir(const CATUnicodeString& usPath, const CATUnicodeString& usFileName) const;
  // Removes every non-CATIA entry of the file name (FILENAME) from every
  // archive kept for the path; the structure file is not rewritten.
  void RemoveNonCatiaFile(const CATUnicodeString& usPath, const CATUnicodeString& usFileName);
  bool GetNonCatiaChanged(const CATUnicodeString& usPath) const;
  HRESULT SetTimeStampForNonCatiaFiles(const CATUnicodeString& usPath) const;

  // The exchange folder as first delivered in the process
  // (KDNSchemaUtil::GetExMapPath); "" while it cannot be had (asked again on
  // the next call). Archive operations call it the extra directory.
  static CATUnicodeString GetStoredExMapPath();

  // The first archive kept for the path; null when none.
  const KDNArchive* GetArchive(const CATUnicodeString& usPath) const;

  // No archive kept, no stored exchange folder: the state at load, to which
  // the base library's start-up and shutdown bring it.
  void Empty();

 private:
  void RemoveArchive(const CATUnicodeString& usPath);
  KDNArchive* FirstArchive(const CATUnicodeString& usPath) const;

  CATUnicodeString m_usStoredExMapPath;
  std::vector<std::unique_ptr<KDNArchive>> m_Archives;
  CATListValCATUnicodeString m_Paths;
};

// Recorded time stamps of files, by path (exact comparison). Entries are
// added or overwritten, never removed.
class KDNTimeStampManager {
 public:
  KDNTimeStampManager();
  virtual ~KDNTimeStampManager();
  KDNTimeStampManager(const KDNTimeStampManager&) = delete;
  KDNTimeStampManager& operator=(const KDNTimeStampManager&) = delete;

  // The recorded time stamp; "" when the path was never recorded.
  CATUnicodeString GetTimeStamp(const CATUnicodeString& usFilePath) const;
  // Records the file's current time stamp; nothing when it cannot be read.
  void Update(const CATUnicodeString& usFilePath);

  // The time stamp of a file as recorded: its modification time in seconds
  // and nanoseconds ("<seconds>.<nanoseconds>"), so that a change within the
  // same second is seen. Fails (output "") when the file cannot be read.
  static HRESULT GetFileTimeStamp(const CATUnicodeString& usFilePath, CATUnicodeString* pusTimeStamp);

  // Nothing recorded: the state at load, to which the base library's
  // start-up and shutdown bring it.
  void Empty();

 private:
  CATListValCATUnicodeString m_Paths;
  CATListValCATUnicodeString m_TimeStamps;
};

// The process-wide objects, made when the base library is loaded.
extern KDNArchiveManager g_KDNArchiveManager;
extern KDNTimeStampManager g_KDNTimeStampManager;

#endif
