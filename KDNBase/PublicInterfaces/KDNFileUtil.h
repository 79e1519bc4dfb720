#ifndef KDNFileUtil_h
#define KDNFileUtil_h
// File and path services of the exchange folder.
//
// So far the share that the process state and the saved client session use:
// joining paths, the path of a file in the exchange folder, extensions, the
// modification time stamp of a file and writing a whole text file safely. The
// clean-up of the exchange folder at unload is a seam that deletes nothing
// until it knows which documents are still open in the session.
//
// Paths are this system's paths: the separator is CATPathSeparator
// (CATPathUtil.h). File names that come from outside are single path
// components; a name that is not is refused before it is joined to a folder.
// Results follow the internal-error convention (KDNErrorUtil.h).

#include <string>
#include <string_view>

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATDocument;
class CATFrmEditor;
class CATFrmWindow;
class CATIEditor_var;
class CATIProduct_var;
class CATListValCATBaseUnknown_var;
class CATListValCATUnicodeString;
class KDNINodeAttributes_var;
class KDNIPdmObjNode_var;
class KDNIRepNode_var;
// ---- exchange folder files, clean-up and time stamps ----
class CATBaseUnknown_var;
class CATTime;
struct stat;
class KDNINode_var;
template <class T>
class CATRawColl;
typedef CATRawColl<void*> CATRawCollPV;
// ---- end of exchange folder files, clean-up and time stamps ----
// ---- download decision ----
class CATHashTabKDNHashTableStringValue;
class KDNILoadCtx_var;
class KDNIPdmNode_var;
enum KDNLoadMode : int;
// ---- end of download decision ----
// ---- placeholders, file-client data, linked files, session documents ----
class CATILinkableObject_var;
class CATHashTabKDNHashTableCatBaseUnknownValue;
// ---- end of placeholders, file-client data, linked files, session documents ----

class KDNFileUtil {
 public:
  // The folder, the separator and the name (the separator is not doubled when
  // the folder already ends with one). An empty name is refused.
  static HRESULT MakePath(const CATUnicodeString& usDirectory, const CATUnicodeString& usFileName,
                          CATUnicodeString* pusPath);
  // The part before the last separator ("" when there is none).
  static HRESULT GetDirPathFromPathString(const CATUnicodeString& usPath, CATUnicodeString* pusDirectory);
  // The part after the last separator (the whole text when there is none).
  // Names written on Windows machines count "\" as a separator too.
  static HRESULT GetFileNameFromPathString(const CATUnicodeString& usPath, CATUnicodeString* pusFileName);
  // Whether the text after the last dot equals usExtension exactly (given
  // without the dot).
  static unsigned char FileHasExtension(const CATUnicodeString& usFileName, const CATUnicodeString& usExtension);
  // The name without the text from its last dot on (the whole name when it
  // has no dot; folders stay, and the last dot may lie in a folder name).
  static HRESULT GetFileNameWithoutExtension(const CATUnicodeString& usFileName, CATUnicodeString* pusName);
  // The text after the last dot, without the dot (may be empty). A name
  // without a dot is a plain failure that leaves the output untouched.
  static HRESULT GetFileExtensionFromFileName(const CATUnicodeString& usFileName, CATUnicodeString* pusExtension);
  // Whether a regular file (or a link to one) exists at the path (a relative
  // path is taken from the working folder), and when asked and it exists, its
  // size in bytes. Fails only for a null output.
  static HRESULT FileExists(const CATUnicodeString& usPath, unsigned char* pbExists, unsigned int* pSize = NULL);

  // The full path of the file in the exchange folder: the folder joined with
  // the last component of usFileName, which must be a single path component
  // ("pusExMapFilePath != NULL"; the exchange folder's failure is passed on).
  static HRESULT CreateExMapFilePath(const CATUnicodeString& usFileName, CATUnicodeString* pusExMapFilePath);
  // A file the system saved into the exchange folder is kept for the user
  // alone, as a downloaded one is: the rights of group and others are taken
  // from it (the user's own stay as they are). A link or a missing file is
  // left alone; a failure is traced only.
  static void KeepExMapFilePrivate(const CATUnicodeString& usPath);

  // The file's modification time in seconds since 1970, corrected for
  // daylight saving as told for time stamps below. A file that cannot be
  // read gives 0 and a plain failure; an empty path or a null output fails
  // with an assertion.
  static HRESULT GetModTimestampFromFile(const CATUnicodeString& usExternalLocation, long long* pModificationTime);

  // Writes the text (UTF-8 with bUtf8, else the native 8-bit form), followed
  // by two line feeds, into the file: written to a temporary file in the same
  // folder, synced to disk and renamed over the old file (CATFileIO.h: the
  // file is readable by its owner only; a temporary file left by a write that
  // was killed is taken over by the next one). Every write is checked; on any
  // failure the old file stays as it was and the temporary file is removed.
  // With bSyncToDisk 0 the file and its folder are not synced: readers still
  // see the old file or the whole new one, but the file need not outlast a
  // power loss (a request file, read once by the program started next and
  // removed after it).
  static HRESULT WriteStringToFile(const CATUnicodeString& usText, const CATUnicodeString& usFilePath,
                                   const unsigned char& bUtf8, const unsigned char& bSyncToDisk = 1);
  // Replaces the file by the bytes given, the same way.
  static HRESULT ReplaceFileContent(const CATUnicodeString& usFilePath, const char* pBytes, size_t iLength);

  // Trims the exchange folder (called once, at unload, by the logout
  // manager): while the CATIA files of the folder together reach the size
  // threshold of the schema, the least recently accessed ones are deleted.
  // Never deleted: a file of a document open in the session, a file changed
  // since its download (not uploaded yet, or without a download record), a
  // link, and anything that is no CATIA file (the bookkeeping files).
  static void CleanUpExMap();

  // ==== paths, names and file operations (KDNFileUtilPaths.cpp) ====
  // Paths are text: nothing here normalises a path, and the comparisons know
  // "/" only as the separator. A name from outside that is joined to a folder
  // must be a single path component (CATIsSinglePathComponent).

  // The folder joined with a name that must be one entry of it: a name that
  // is not a single path component (empty, ".", "..", a separator, a control
  // character) is refused with the assertion error
  // 'CATIsSinglePathComponent("<name>")' and the output is left untouched.
  static HRESULT MakeComponentPath(const CATUnicodeString& usDirectory, const CATUnicodeString& usName,
                                   CATUnicodeString* pusPath);
  // The one check of a file name from outside (the server, an archive or
  // its structure file, a message, a mapping file) before it names a file:
  // it must be a single path component and none of the names the system
  // keeps for itself in the exchange folder (KDNBookkeepingNames.h), so that
  // a file from outside never takes the place of the system's own
  // bookkeeping. S_OK, or (traced) the assertion error
  // 'CATIsSinglePathComponent("<name>")', respectively
  // '!KDNBookkeepingNames::IsBookkeepingName("<name>")', filed as the last
  // error and returned (for the caller's file and line).
  static HRESULT CheckNameFromOutside(const CATUnicodeString& usName, const char* pcFile = __builtin_FILE(),
                                      int iLine = __builtin_LINE());
  // The same without an error: whether the name passes.
  static bool IsNameFromOutsideAccepted(const CATUnicodeString& usName);
  // The same check for a file name the PDM server gives (a CATIA file name,
  // an archive's structure file or one of its members, a design table's or
  // a catalog's file) where the user is to learn why it is not used: S_OK,
  // or (traced) the user error "KDNMessageUtil.FileNameFromPdmNotAllowed_1441"
  // naming the refused name, filed as the last error and returned. Nothing
  // is shown here: the command that ends on it shows it as it shows its
  // failures (a box, or the information list in batch mode).
  static HRESULT CheckNameFromPdm(const CATUnicodeString& usName);
  // Whether two folder paths name the same folder as text: each gets one
  // trailing separator when it lacks one (an empty one too), then they are
  // compared exactly. A null output is a plain failure.
  static HRESULT CompareDirPath(const CATUnicodeString& usPath1, const CATUnicodeString& usPath2,
                                unsigned char* pbEqual);
  // The same comparison on texts where they lie: equal once each has lost
  // one closing separator.
  static bool DirPathsEqual(std::u16string_view Path1, std::u16string_view Path2);
  // Whether two full paths are identical (no separator added). A null output
  // is a plain failure.
  static HRESULT CompareFullPath(const CATUnicodeString& usPath1, const CATUnicodeString& usPath2,
                                 unsigned char* pbEqual);
  // Copies the file: the target is replaced by a complete copy only (written
  // to a temporary file beside it and renamed into place; a failure leaves
  // the old target as it was). A source that is the target itself (the same
  // file, whatever the spelling) is S_OK and nothing is copied; a source that
  // cannot be resolved is E_INVALIDARG; a missing source is E_FAIL.
  static HRESULT CopyFileW(const CATUnicodeString& usSource, const CATUnicodeString& usTarget);
  // Moves the file onto the target path, replacing a file there in one step
  // (never deleting it first); across file systems through a complete copy
  // renamed into place, then the source is removed. The same path is S_OK.
  static HRESULT MoveFileW(const CATUnicodeString& usSource, const CATUnicodeString& usTarget);
  // Renames without ever replacing an existing entry (a file, a folder or a
  // link of the target name): E_FAIL when the target exists or the rename
  // fails. Links are renamed, not followed.
  static HRESULT RenameFileNoReplace(const CATUnicodeString& usSource, const CATUnicodeString& usTarget);
  // Whether the system treats a file of that name as read-only (visualisation
  // and generic-shape extensions, and the derived-file types of the PDM
  // session). A name without an extension fails.
  static HRESULT IsReadOnlyFile(const CATUnicodeString& usFileName, unsigned char* pbIsReadOnly);
  // Replaces every "${NAME}" by the environment variable's value (a value
  // holding references is expanded in turn, at most 32 rounds). Failures keep
  // the replacements made so far.
  static HRESULT ResolvePath(CATUnicodeString* pusPath);
  // The command-line limit in bytes the archive packing splits at (8092).
  static int GetSysCallLimit();

  // ==== file names and types of documents and nodes (KDNFileUtilNames.cpp) ====
  // The file name (the part after the last separator of the storage path)
  // and, when asked, the document type.
  static HRESULT GetFileName(CATDocument* pDocument, CATUnicodeString* pusFileName,
                             CATUnicodeString* pusFileType = NULL);
  static HRESULT GetFileName(const CATIEditor_var& spIEditor, CATUnicodeString* pusFileName,
                             CATUnicodeString* pusFileType = NULL);
  static HRESULT GetFileName(const CATIProduct_var& spIProduct, CATUnicodeString* pusFileName,
                             CATUnicodeString* pusFileType = NULL);
  // The CATIA file name the PDM object behind the node records.
  static HRESULT GetFileName(const KDNINodeAttributes_var& spINodeAttributes, CATUnicodeString* pusFileName);
  static HRESULT GetFileName(const KDNIPdmObjNode_var& spIPdmObjNode, CATUnicodeString* pusFileName);
  static HRESULT GetFileName(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusFileName);
  // One file name per product node, in order (duplicates kept).
  static HRESULT GetFileNamesFromPsnNodes(const CATListValCATBaseUnknown_var& PsnNodes,
                                          CATListValCATUnicodeString* pFileNames);
  static HRESULT GetFileType(CATDocument* pDocument, CATUnicodeString* pusFileType);
  static HRESULT GetFileType(CATFrmWindow* pFrmWindow, CATUnicodeString* pusFileType);

  // ==== reference files and PDM file classes (KDNFileUtilReferences.cpp) ====
  // The file behind a product and its type: the document type, a shape
  // file's extension, "EmbeddedComponent" or "BrokenLink".
  static HRESULT GetReferenceFileName(const CATIProduct_var& spIProduct, CATUnicodeString* pusFileName,
                                      CATUnicodeString* pusFileType = NULL);
  // The source path of a file of the CGR cache; E_FAIL without an error
  // object when the path is no cache path.
  static HRESULT GetOrigFilePathFromCgrCacheFilePath(const CATUnicodeString& usCgrFilePath,
                                                     CATUnicodeString& usOrigFilePath, unsigned char bTrace);
  static HRESULT GetPdmFileClass(const CATUnicodeString& usFileName, CATUnicodeString* pusPdmFileClass);
  static HRESULT GetRootDocFileName(CATFrmEditor* pFrmEditor, CATUnicodeString* pusFileName,
                                    CATUnicodeString* pusFileType = NULL);
  static HRESULT GetRootDocFileName(CATFrmWindow* pFrmWindow, CATUnicodeString* pusFileName,
                                    CATUnicodeString* pusFileType = NULL);
  static HRESULT AddFileExtensionIfNecessary(CATDocument* pDocument, CATUnicodeString* pusFilePath,
                                             const CATUnicodeString& usExtension);

  // ==== backup prefixes in the exchange folder (KDNFileUtilBackups.cpp) ====
  // Sets the old CATIA files of the exchange folder aside under the prefix
  // "KDNBACKUP_" (not the files of the given PDM file objects, unless they
  // are placeholders, and no document open in the session); an existing
  // backup of the same name is never replaced.
  static HRESULT AddPrefixToFilesInExMap(const CATListValCATBaseUnknown_var& PdmFileObjects);
  // Gives the set-aside files their names back; where the load brought a new
  // file of that name, the new file wins.
  static HRESULT RemovePrefixFromFilesInExMap();
  // With multishape the specific CAD files of the given objects (their
  // "KdnSpecificCadFiles") keep their names too.

  // ==== exchange folder files, clean-up and time stamps (KDNFileUtilExMap.cpp,
  //      KDNFileUtilCleanUp.cpp, KDNFileUtilTimeStamps.cpp) ====
  // Files of the exchange folder are named by their bare file names. A name
  // joined to a folder here must be a single path component
  // (CATIsSinglePathComponent); any other is refused with the assertion error
  // 'CATIsSinglePathComponent("<name>")' before a file is touched. An exchange
  // folder whose path holds "|" is refused as well: the file lists handed to
  // the client programs separate their fields with it.
  // (CreateExMapFilePath, WriteStringToFile and GetModTimestampFromFile above
  // belong to this block.)

  // A count of the changes this system made to the files of the exchange
  // folder and to the record of downloaded files: every write, copy, move,
  // rename, deletion and time stamp set through these services, and every
  // change of the record, adds to it when it ends. An equal count means none
  // of them happened in between (what others do to the folder is not seen).
  static unsigned long ExMapChangeCount();
  // A change of any file; with names, a change of the files of those names
  // (the last part of each path) only, which the load registry's kept answers
  // about documents are told of (KDNLoadManager::NoteFileChange).
  static void NoteExMapChange();
  static void NoteExMapChange(const CATUnicodeString& usPath, const CATUnicodeString* pusOtherPath = nullptr);
  // Notes a change when it goes out of scope (whatever way the writing
  // function returns): of any file, or of the file (or two files) named.
  struct ExMapChange {
    ExMapChange() = default;
    explicit ExMapChange(const CATUnicodeString& usPath, const CATUnicodeString* pusOtherPath = nullptr)
        : m_pusPath(&usPath), m_pusOtherPath(pusOtherPath) {}
    ~ExMapChange() {
      if (m_pusPath)
        NoteExMapChange(*m_pusPath, m_pusOtherPath);
      else
        NoteExMapChange();
    }
    ExMapChange(const ExMapChange&) = delete;
    ExMapChange& operator=(const ExMapChange&) = delete;

   private:
    const CATUnicodeString* m_pusPath = nullptr;
    const CATUnicodeString* m_pusOtherPath = nullptr;
  };

  // Whether the file lies in the folder (pusFolder; null: the exchange folder)
  // as a regular file and, when pbIsModifiedInExMap is given, whether the file
  // of that name in the exchange folder changed since its download: its time
  // stamp differs from the one recorded for it, or there is no record.
  static HRESULT FileExistsInExMap(const CATUnicodeString& usFileName, unsigned char* pbFileExistsInExMap,
                                   unsigned char* pbIsModifiedInExMap = NULL,
                                   const CATUnicodeString* pusFolder = NULL);
  // FileExistsInExMap of the exchange folder with pbIsModifiedInExMap, for a
  // caller that has just read the record of downloaded files for the name and
  // found its time stamp RecordedTime there.
  static HRESULT FileExistsInExMapWithRecord(const CATUnicodeString& usFileName, long long RecordedTime,
                                             unsigned char* pbFileExistsInExMap, unsigned char* pbIsModifiedInExMap);
  // The exchange-folder path of the CATIA file of a tree node or of a node
  // with attributes (the name its PDM object records). E_FAIL without an
  // error for any other node or an empty name.
  static HRESULT GetCatiaFileExMapPath(const CATBaseUnknown_var& spNode, CATUnicodeString* pusFullFilePath);
  // Appends the CATIA files of the exchange folder ("model", "CATPart",
  // "CATDrawing", "cgr", "CATProduct" and the generic shape extensions that
  // are set; exact case) and their last modification texts, in listing order.
  static HRESULT GetCatiaFilesInExMap(CATListValCATUnicodeString* pFileNames,
                                      CATListValCATUnicodeString* pModificationDates);
  // The whole content of an exchange-folder file, or of any regular file,
  // read as UTF-8. A missing file: "KDNMessageUtil.FileNotFound_1176".
  static HRESULT ReadFromExMap(const CATUnicodeString& usFileName, CATUnicodeString* pusFileContent);
  // The same file's content byte for byte, for a reader that checks the
  // bytes themselves before it takes them as text.
  static HRESULT ReadFromExMap(const CATUnicodeString& usFileName, std::string* pFileBytes);
  static HRESULT ReadStringFromFile(const CATUnicodeString& usFilePath, CATUnicodeString* pusStringToBeRead);
  // WriteStringToFile into the exchange-folder file of that name.
  static HRESULT WriteToExMap(const CATUnicodeString& usText, const CATUnicodeString& usFileName,
                              const unsigned char& bUtf8);
  // Renames a file inside the exchange folder (directories of both names are
  // cut off). Without bOverwrite an existing file of the new name is never
  // replaced (the rename fails); with it, it is replaced in one step, never
  // deleted before.
  static HRESULT RenameFileInExMap(const CATUnicodeString& usOldFileName, const CATUnicodeString& usNewFileName,
                                   const unsigned char& bOverwrite);
  // Deletes the file of that name from the folder (null: the exchange
  // folder); a missing file is no failure, nor is one that cannot be deleted.
  static HRESULT DeleteFileInExmap(const CATUnicodeString& usFileName, const CATUnicodeString* pusFolder = NULL);
  // The same, unless the debug flag is on at trace level 1 or 3.
  static HRESULT DeleteFileInExmapIfDebugIsOff(const CATUnicodeString& usFileName,
                                               const CATUnicodeString* pusFolder = NULL);
  // Deletes the response file from the exchange folder unless the debug flag
  // is on.
  static HRESULT DeleteResponseXmlIfNecessary(const CATUnicodeString& usFileName);
  // Copies the template into the exchange folder under the target name (a
  // complete copy renamed into place). A missing template:
  // "KDNMessageUtil.TemplateFileNotFound_1133".
  static HRESULT CopyTemplateFileToExMap(const CATUnicodeString& usTemplateDir,
                                         const CATUnicodeString& usTemplateFileName,
                                         const CATUnicodeString& usTargetFileName,
                                         CATUnicodeString* pusTargetPath = NULL);

  // Time stamps. A PDM time stamp is UTC text "%Y-%m-%dT%H:%M:%S" (19
  // characters, or 23 with four ignored ones); a client time stamp is seconds
  // since 1970-01-01 UTC, as text its decimal number. Where the platform's
  // file times need it (Windows), writing a PDM time to a file adds, and
  // reading a file's time subtracts, one hour when the present and that time
  // lie in different daylight-saving periods of the local zone; elsewhere the
  // times are taken as they are. Either way a stamped file reads back as the
  // client time stamp of its PDM time.
  static HRESULT ConvertTimestampPdmToClient(const CATUnicodeString& usPdmTimeStamp, long long* pClientTimeStamp,
                                             CATUnicodeString* pusClientTimeStamp);
  static HRESULT GetLastModificationFromFile(const CATUnicodeString& usFilePath, CATUnicodeString* pusLastModDate);
  static HRESULT GetLastModificationFromFile(const CATUnicodeString& usFilePath, CATTime* pLastModDate);
  static HRESULT GetLastModificationFromDocument(const CATDocument* pDocument, CATUnicodeString* pusLastModDate);
  static HRESULT GetLastModificationFromCatiaFileKdnNode(const KDNINode_var& spCatiaFileNode,
                                                         CATUnicodeString* pusLastModDate);
  // Stamps the exchange-folder file of that name (a directory is cut off):
  // access time now, modification time the PDM time. A link is not followed.
  static HRESULT SetTimestampOnFile(const CATUnicodeString& usFile, const CATUnicodeString& usPdmTimeStamp);
  // The same, handing out the exchange-folder path of the file it stamped
  // (also when the stamping fails after the path was made).
  static HRESULT SetTimestampOnFile(const CATUnicodeString& usFile, const CATUnicodeString& usPdmTimeStamp,
                                    CATUnicodeString* pusExMapPath);

 private:
  friend class KDNFileUtilExMapTestAccess;
  static HRESULT ConvertPdmTimestampToCATTime(const CATUnicodeString& usTimeStampPdm, CATTime& oTime);
  static HRESULT AdaptTimestampToDstShift(long long& ioTime, const int& iHourShift);
  // The modification time stamp of a file whose status was read, as
  // GetModTimestampFromFile gives it.
  static long long ModTimestampFromStatus(const struct stat& Status);
  // FileExistsInExMap, with the recorded time stamp given (null: read from
  // the record of downloaded files).
  static HRESULT ExMapFileState(const CATUnicodeString& usFileName, unsigned char* pbFileExistsInExMap,
                                unsigned char* pbIsModifiedInExMap, const CATUnicodeString* pusFolder,
                                const long long* pRecordedTime);
  // The clock of the daylight-saving correction (null: the system's).
  static void SetDstClock(long long (*iNow)());
  // Switches the daylight-saving correction on (1) or off (0), or back to the
  // platform's choice (-1: on only where file times need it).
  static void SetDstCorrection(int iOn);
  // Clean-up: the CATIA files of the folder that may go (regular files, no
  // links; one record each), the order of their last access, and the names of
  // the documents open in the session.
  static HRESULT GetExMapFilesForCleanUp(const CATUnicodeString& usExMapPath, CATRawCollPV* pCandidates,
                                         long long& oRelevantSizeSum);
  static void GetFilesToKeep(CATListValCATUnicodeString* pFilesToKeep);
  static int CmpAccTime(const void* pRecord1, const void* pRecord2);
  // ==== end of exchange folder files, clean-up and time stamps ====

 private:
  friend struct KDNFileUtilTestAccess;
  // ==== messages for PDM objects without files (KDNFileUtilNoFile.cpp) ====
  // Adds the information-list message "PdmObjectDoesNotContainFile" for the
  // object, with the severity the schema gives ("ignore": nothing).
  static HRESULT AddNoFileMessageToInfoListDialog(const KDNIPdmObjNode_var& spIPdmObjNode);

  // ==== download decision (KDNFileUtilDownload*.cpp) ====
 public:
  // Decides for the CATIA file objects of a load which files must be fetched
  // from the PDM server and appends those objects to *pCatiaFilesToDownload
  // (required; never emptied). A file is fetched when it was never downloaded,
  // its PDM date changed, it is missing, or its object lists specific CAD
  // files. A document that stays open in the session is not fetched (its name
  // goes to *pInSessionFileNames, emptied first, when given); a modified
  // document is never taken out of the session. Files changed in the exchange
  // folder since their download (CATProducts too) are decided together at the
  // end, by the schema ("OverwriteModifiedBehavior") or by asking the user; a
  // file to be overwritten is set aside under its set-aside name, never
  // deleted, and the caller ends the overwrite with
  // EndOverwriteOfModifiedFile once the download has run. bLoadWithLinks and
  // bLoadWithDrawing widen the load by linked CATParts and by the files of a
  // root drawing (the installed phases); bRestoreBackups brings back a
  // "KDNBACKUP_" copy when no file of the name exists. pCheckedFiles, when
  // given, receives the file objects tested apart from those of the drawing.
  // bUnused is kept for the callers and not consulted.
  static HRESULT CollectAllFilesWhereDownloadNecessary(
      const CATListValCATBaseUnknown_var& CatiaFileObjects, CATListValCATBaseUnknown_var* pCatiaFilesToDownload,
      CATListValCATUnicodeString* pInSessionFileNames, unsigned char bUnused, unsigned char bLoadWithLinks,
      unsigned char bLoadWithDrawing, const KDNIPdmNode_var& spIPdmNodeOnRootFile, unsigned char bRestoreBackups,
      CATListValCATBaseUnknown_var* pLinkedCatPartFiles, CATHashTabKDNHashTableStringValue* pSpecificCadFilesHt,
      KDNILoadCtx_var* pspILoadCtx, KDNLoadMode LoadMode, CATListValCATBaseUnknown_var* pCheckedFiles);
  // Whether the single file object must be downloaded (the same decision,
  // without links, drawing, backups or load context).
  static HRESULT DownloadIsNecessary(const KDNIPdmNode_var& spIPdmNodeOnFile, unsigned char* pbDownloadIsNecessary,
                                     CATListValCATUnicodeString* pInSessionFileNames = NULL,
                                     unsigned char bUnused = 0);
  // The name under which a locally modified file waits while it is being
  // overwritten by a download: the file name followed by ".KDNSETASIDE".
  static CATUnicodeString GetSetAsideFileName(const CATUnicodeString& usFileName);
  // Ends the overwrite of a locally modified file of the exchange folder:
  // after a download that brought the file (bDownloaded) the set-aside copy
  // is deleted; otherwise the set-aside copy is put back under the file name,
  // replacing what a failed download may have left there. No set-aside copy:
  // nothing to do, S_OK.
  static HRESULT EndOverwriteOfModifiedFile(const CATUnicodeString& usFileName, unsigned char bDownloaded);
  // How many files the download decision has set aside in this process so
  // far: while it stays the same across a decision, that decision set no file
  // aside, and no overwrite is to be ended for its downloads.
  static unsigned long SetAsideCount();

  // The drawing phase: the files the root drawing shows, without those whose
  // file the working list already holds (only with links), one object per
  // CATIA file name (the highest generation; the user is told of the other),
  // stored in the load context as "LinkedDrawingsToOpen" and appended to the
  // working list.
  static HRESULT AddFilesLinkedToRootDrawing(const KDNIPdmNode_var& spIPdmNodeOnRootFile, unsigned char bLoadWithLinks,
                                             KDNILoadCtx_var* pspILoadCtx, KDNLoadMode LoadMode,
                                             CATListValCATBaseUnknown_var* pWorkingList);
  // ==== end of download decision ====

  // ==== placeholders, file-client data, linked files and session documents
  //      (KDNFileUtilPlaceholders.cpp, KDNFileUtilClientData.cpp,
  //      KDNFileUtilOriginals.cpp, KDNFileUtilLinkedFiles.cpp,
  //      KDNFileUtilSessionDocs.cpp, KDNFileUtilDrawingRename.cpp) ====
 public:
  // Makes the placeholder of a CATIA file that is not downloaded: an empty
  // file at the path (in the exchange folder, whose name must be a single
  // path component), stamped with the PDM time and registered with the CAD
  // item key and the file item key for a later download. The empty file is
  // renamed into place: an earlier placeholder or a file unchanged since its
  // download is replaced; a file changed since its download (or never
  // downloaded), a link or a folder is never replaced (the assertion error
  // 'KDNPlaceholderMayReplace("<path>")' names it and nothing is touched).
  static HRESULT MakePlaceholderFile(const CATUnicodeString& usPlaceholderPath, const CATUnicodeString& usCadItemPdmKey,
                                     const CATUnicodeString& usFileItemPdmKey, const CATUnicodeString& usPdmTimeStamp);

  // What the file-transfer program needs of one CATIA file object: the CAD
  // item key (its PDM key), the file item key ("KdnFileObjectId", or
  // "KdnExternalFileObjectId" for a file of another authoring tool when the
  // schema checks the CAD owner; "-" when unreadable), the local path (the
  // directory joined with the file name, else the exchange-folder path; the
  // name from the server must be a single path component), and when asked
  // "KdnCreateNewVersion" ("-" when unreadable) with the new-version flag
  // ("true" when the update parameter "Versioning" is true and the entry is
  // not). A node without file name leaves the path and name untouched.
  static HRESULT GetFileClientData(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode, CATUnicodeString* pusCadItemPdmKey,
                                   CATUnicodeString* pusFileItemPdmKey, CATUnicodeString* pusExMapFilePath,
                                   CATUnicodeString* pusCreateNewVersion = NULL, CATUnicodeString* pusNewVersion = NULL,
                                   const CATUnicodeString* pusDirectory = NULL, CATUnicodeString* pusFileName = NULL);
  // Adapts the four parallel download lists (file PDM keys, file item keys,
  // target paths, item properties) to the user's released-cache mode
  // ("ReleasedCacheMode" of "KDNOptions"): 2 adds a download of each file's
  // cache file, 4 replaces the native download by a placeholder and the cache
  // file, 3 is 2 for objects the user may check in and 4 otherwise. Without a
  // cache directory, a cache property or with mode 1 the lists stay.
  static HRESULT AdaptFileClientDataToKdnCache(CATListValCATUnicodeString& FilePdmKeys,
                                               CATListValCATUnicodeString& FileItemKeys,
                                               CATListValCATUnicodeString& TargetPaths,
                                               CATListValCATUnicodeString& ItemProperties,
                                               const CATUnicodeString* pusTargetDirectory = NULL);
  // Downloads, in one request, the native files of the placeholders among
  // the exchange-folder file names (duplicates are removed from the list),
  // then stamps each with its PDM time. Names that are no placeholders are
  // passed over; without communication component nothing is downloaded.
  static HRESULT DownloadMissingOriginalFiles(CATListValCATUnicodeString& FileNames);

  // The phase of the download decision that adds the CATPart files linked
  // from the loaded CATParts (registered in the load registry, in BOM mode
  // under their parts' part numbers) to the working list and, when given, to
  // *pLinkedFiles.
  static HRESULT AddLinkedCatPartFiles(const CATListValCATBaseUnknown_var& CatiaFileObjects,
                                       KDNILoadCtx_var* pspILoadCtx, CATListValCATBaseUnknown_var* pLinkedFiles,
                                       CATListValCATBaseUnknown_var* pWorkingList);

  // The first session document whose file name is the path's file name
  // (exact; the folder may differ, and then the information
  // "KDNMessageUtil.DocumentInSessionNotInExMap_1148" goes to the
  // information list); with bConsiderCgr also a cgr document under the name
  // of its source file (*pbFoundThroughCgr then TRUE). S_OK and null when
  // none matches.
  static HRESULT FindDocumentInSession(const CATUnicodeString& usPath, CATDocument** ppDocument,
                                       unsigned char bConsiderCgr, unsigned char* pbFoundThroughCgr = NULL);
  // Whether the CATIA file of the node (its exchange-folder path) is open in
  // the session; failures of the look-up only leave the answer FALSE.
  static HRESULT IsInSession(const KDNIPdmNode_var& spIPdmNode, unsigned char* pbIsInSession,
                             unsigned char bConsiderCgr, unsigned char* pbFoundThroughCgr = NULL);
  // The name of the file a cgr file was made from: up to and including the
  // last ".CATPart", else the last ".model"; a plain failure otherwise.
  static HRESULT GetCatGeomDocFileNameFromCgrFileName(const CATUnicodeString& usCgrFileName,
                                                      CATUnicodeString* pusCatGeomDocFileName);

  // Saves the open document of a newly created PDM file object into the
  // exchange folder under its PDM name when the names differ (the name must
  // be a single path component) and marks it modified; in every case the
  // drawing's properties are updated from the node (a failure is traced).
  static HRESULT RenameDrwDocInSessionIfNecessary(const KDNIPdmNode_var& spIPdmNodeOnNewCatDrwNode,
                                                  CATDocument* pDrwDoc);
  // "-DUPLICATE".
  static CATUnicodeString GetDrawingFilenameExtForDuplicate();

  // CATIA's cache settings: whether the cache of released files is
  // activated, its directories and whether its time stamps are UTC. CATIA
  // keeps the released cache in Windows drive folders, which this Linux
  // build cannot use: the cache always counts as not activated (no
  // directories, local time stamps).
  static HRESULT GetCacheSettings(unsigned char* pbActivated, CATListValCATUnicodeString* pReleasedCacheDirs,
                                  unsigned char* pbUtc);

 private:
  friend class KDNFileUtilLinkedFilesTestAccess;
  friend struct KDNFileUtilCacheTestAccess;
  // Tests only: cache settings in place of GetCacheSettings (null: its
  // answer), so that the adaption of downloads to an activated cache, which
  // this build never finds, can be driven.
  typedef HRESULT (*CacheSettingsForTest)(unsigned char* pbActivated, CATListValCATUnicodeString* pReleasedCacheDirs,
                                          unsigned char* pbUtc);
  static CacheSettingsForTest s_pCacheSettingsForTest;
  // The released-cache directory that stands for the exchange folder (empty
  // when there is none) and whether cache time stamps are UTC.
  static HRESULT GetKdnCacheDirExMap(CATUnicodeString& usKdnCacheDirExMap, int& iTimestampFormatUTC);
  // The document holding the feature object.
  static HRESULT GetDocFromSpecObj(const CATILinkableObject_var& spILinkableObjectOnShapeRepSpecObj,
                                   CATILinkableObject_var* pspILinkableObjectOnShapeRepDoc);
  // Linked files of PDM file objects: model links of CATParts (level after
  // level), the documents a drawing shows (and their related files), one
  // expansion of a relation on all start objects, and the removal of the
  // start objects and their other versions from a result.
  static HRESULT GetLinkedFilesForCatPartObjects(const CATListValCATBaseUnknown_var& StartObjects,
                                                 CATListValCATBaseUnknown_var* pListOfPdmObjToOpen,
                                                 CATListValCATUnicodeString& HandledKeys, KDNILoadCtx_var* pspILoadCtx);
  static HRESULT GetLinkedFilesForDrawingObjects(const KDNIPdmNode_var& spIPdmNodeOnDrawing, unsigned char bWithRelated,
                                                 CATListValCATBaseUnknown_var* pListOfPdmObjToOpen,
                                                 KDNILoadCtx_var* pspILoadCtx, KDNLoadMode LoadMode);
  static HRESULT GetLinkedFilesForFileObjects(const CATListValCATBaseUnknown_var& StartObjects,
                                              const CATUnicodeString& usRelationType, unsigned char bLeftToRight,
                                              CATListValCATBaseUnknown_var* pRelatedCatiaFileNodes,
                                              unsigned char bLatestVersionsOnly, KDNILoadCtx_var* pspILoadCtx);
  static HRESULT PdmNodeListToHt(const CATListValCATBaseUnknown_var& Nodes,
                                 CATHashTabKDNHashTableCatBaseUnknownValue* pTable);
  static HRESULT RemoveSamePdmNodesOfDifferentVersion(const CATHashTabKDNHashTableCatBaseUnknownValue& StartObjects,
                                                      CATListValCATBaseUnknown_var* pPdmNodeList);
  // ==== end of placeholders, file-client data, linked files and session documents ====
};

#endif
