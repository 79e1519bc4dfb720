#ifndef CATSettingRepository_h
#define CATSettingRepository_h
// Settings repositories: named sets of typed user settings kept on disk.
//
//   CATSettingRepository* rep = CATSettingRepository::GetRepository("KDNOptions");
//   int value = 0;
//   if (rep && rep->IsPresent("UseHideShow", "int") > 0 && rep->ReadSetting("UseHideShow", &value) == 1)
//     ...;
//   rep->WriteSetting("UseHideShow", &value, 1, 0);   // in memory
//   rep->SaveRepository();                            // on disk
//
// Repositories. GetRepository hands out the one repository of a name in the
// current settings folder; it belongs to the settings service and lives until
// the process ends (callers never delete it). The settings folder is the value
// of the environment variable "CATUserSettingPath" when it is set and not
// empty, else $HOME/.config/KDNConnector/settings; it is looked up at each
// GetRepository call, and each folder has its own repositories. A repository
// is read from its file "<name>.settings" in that folder when it is first
// handed out; a missing file gives an empty repository. GetRepository returns
// null only when the name is not a single path component (CATPathUtil.h) or
// when no settings folder can be found.
//
// Damaged files. A file that breaks the format below is read as far as it can
// be: every sound line is taken, a damaged line is left out (its setting keeps
// whatever the caller's default is), and a file that cannot be read at all (no
// regular file, larger than 64 MiB, not readable, not of this format) gives no
// settings. Only a regular file (or a link to one) is read, opened without
// blocking, so a FIFO or device never hangs the reader. GetReadProblem tells
// each file that could not be read whole, and why, in plain words. A file is
// never written by reading; SaveRepository refuses to replace one of which
// nothing could be read. A user's file that was partly read is replaced by
// the repository as it is, followed by the lines that could not be read,
// each as it was (in the order of the file; an empty line is dropped, and a
// last line that had no line feed stays the last one, without it), except the
// lines of a setting the repository has since been given a value of its own
// (WriteSetting; ResetToAdminValues for the settings it resets): the new
// value replaces them. Rollback brings these back with the values.
// SaveRepository replaces the file through a temporary file (CATFileIO.h),
// readable by its owner only.
//
// Other writers. SaveRepository replaces the user's file only while it holds
// what the repository last read from it or wrote to it (or when it is gone):
// a file another program changed or created meanwhile, for instance one read
// in part while the other program was still writing it, is kept as it is and
// the save fails (GetSaveError says so).
//
// Settings. A setting has a name (any non-empty UTF-8 text), a type and one or
// more values of that type. The types and their names for IsPresent:
//   int "int", short "short", unsigned int "unsigned int", float "float",
//   double "double", CATBoolean "CATBoolean", CATUnicodeString "CATUnicodeString".
// WriteSetting replaces the setting, whatever its earlier type. ReadSetting
// reads only a setting of the same type. Text values keep every character,
// line breaks and characters outside ASCII included.
//
// Results, as the callers test them: ReadSetting and WriteSetting return the
// number of values read or written (1 for one value); 0 when the setting is not
// present (read); -1 for a setting of another type (read) or a bad argument
// (null or empty name, null values, a count below 1). IsPresent returns the
// number of values of the setting when it is present with the asked type (any
// type for a null type), 0 when it is not, -1 for a null or empty name. Output
// values are left untouched unless values are read. The last argument of the
// read and write operations (a flag of the platform's administration levels)
// is accepted and ignored.
//
// The administrator. The value of the environment variable
// "CATReferenceSettingPath", when it is set and not empty, names the
// administrator's settings folder, looked up at each GetRepository call like
// the user's folder. Its file "<name>.settings" (the format below, read when
// the repository is first handed out, never written) gives settings their
// administrator's values and locks them. A user's reading sees the
// administrator's value of a setting the user has not set, and the
// administrator's value of a locked setting whatever the user set; a
// WriteSetting of a locked setting changes nothing and returns 0. GetInfo
// tells which (CATSettingInfo.h). ResetToAdminValues drops the user's values
// of the settings the administrator gives a value, in memory. A damaged
// administrator's file gives no repository (GetRepository returns null), so
// that no lock is lost without a word.
//
// Changes and the disk. WriteSetting changes the repository in memory, where
// every holder of the repository sees it at once. SaveRepository writes the
// whole repository to its file. Commit keeps the current values as the point
// to come back to; Rollback brings back the values of the last Commit (or of
// the file as it was read, before any Commit).
//
// The file, a text format of our own, UTF-8:
//   line 1: "KDNSettingRepository 1"
//   then one line per setting, ended by a line feed, fields separated by tabs:
//     <type name> TAB <setting name> TAB <value 1> [TAB <value 2> ...]
//   and, in the administrator's file only, a line per locked setting:
//     "locked" TAB <setting name>
// Names and text values are escaped: "\\" for a backslash, "\t", "\n", "\r",
// "\xHH" for the other bytes below 0x20 and 0x7F, "\uHHHH" for a UTF-16 unit
// that is no part of a valid pair (unpaired surrogate); all other characters
// are written as UTF-8. Numbers are written in the shortest form that reads
// back to the same value ("inf", "-inf" and "nan" included); CATBoolean as its
// number. Settings are written in the order of their names. A file that breaks
// these rules in any way is damaged (see above). The file is written to a temporary file in
// the same folder, which is then renamed over the old file; every write is
// checked and the old file stays as it was when anything fails. The folder is
// created (mode 0700) when missing; the file has mode 0600.
//
// All operations may be called from several threads.

#include "IUnknown.h"

class CATUnicodeString;
class CATIniCleanerSettingCtrl;
class CATSettingInfo;
struct CATSettingRepositoryData;

class CATSettingRepository {
 public:
  // The repository iName of the current settings folder (see above); null when
  // it is not available. iFlag, iAccess and iController are accepted and
  // ignored: every repository can be read and written.
  static CATSettingRepository* GetRepository(const char* iName, int iFlag = 0, int iAccess = 1,
                                             CATIniCleanerSettingCtrl* iController = nullptr);

  // The repository's name.
  const char* GetName() const;

  // Number of values of iName when present with type iType (null: any type).
  int IsPresent(const char* iName, const char* iType = nullptr) const;
  // Fills oInfo with what the administrator says of iName (its lock, whether
  // it gives a value): 0, or -1 for a null or empty name or a null oInfo.
  // iFlag is accepted and ignored.
  int GetInfo(const char* iName, CATSettingInfo* oInfo, int iFlag = 0) const;

  // Reads up to iCount values of iName into oValues.
  int ReadSetting(const char* iName, int* oValues, int iCount = 1, int iFlag = 0) const;
  int ReadSetting(const char* iName, short* oValues, int iCount = 1, int iFlag = 0) const;
  int ReadSetting(const char* iName, unsigned int* oValues, int iCount = 1, int iFlag = 0) const;
  int ReadSetting(const char* iName, float* oValues, int iCount = 1, int iFlag = 0) const;
  int ReadSetting(const char* iName, double* oValues, int iCount = 1, int iFlag = 0) const;
  int ReadSetting(const char* iName, CATBoolean* oValues, int iCount = 1, int iFlag = 0) const;
  int ReadSetting(const char* iName, CATUnicodeString* oValues, int iCount = 1, int iFlag = 0) const;
  // Reads the first text value of iName.
  int ReadSetting(const char* iName, CATUnicodeString& oValue, int iFlag = 0) const;

  // Replaces iName by the iCount values of iValues.
  int WriteSetting(const char* iName, const int* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iName, const short* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iName, const unsigned int* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iName, const float* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iName, const double* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iName, const CATBoolean* iValues, int iCount = 1, int iFlag = 0);
  int WriteSetting(const char* iName, const CATUnicodeString* iValues, int iCount = 1, int iFlag = 0);
  // Replaces iName by the one text value iValue.
  int WriteSetting(const char* iName, const CATUnicodeString& iValue, int iFlag = 0);

  // Writes the repository to its file. S_OK, or E_FAIL when anything failed
  // or another program changed the file (the old file then stays as it was;
  // GetSaveError says why).
  HRESULT SaveRepository();
  // Why the last SaveRepository failed, in plain words; empty when it did not.
  CATUnicodeString GetSaveError() const;
  // The path of the user's file of the repository.
  const char* GetFilePath() const;

  // The files that could not be read whole when the repository was read:
  // their number, and each one's path, why (in plain words, e.g. "line 3 is
  // empty") and whether it is the administrator's file. GetReadProblem
  // returns 0, or -1 for an index out of range (0-based).
  int GetReadProblemCount() const;
  int GetReadProblem(int iIndex, CATUnicodeString& oFile, CATUnicodeString& oWhy, CATBoolean& obAdmin) const;

  // Drops, in memory, the administrator's value and lock of iName, which the
  // caller cannot take: the setting then reads as the user has it, and
  // ResetToAdminValues leaves it alone. 1 when there was a value or a lock,
  // 0 when there was none, -1 for a null or empty name.
  int RefuseAdminSetting(const char* iName);
  // Keeps the current values as the point Rollback comes back to. S_OK.
  HRESULT Commit();
  // Brings back the values of the last Commit. S_OK.
  HRESULT Rollback();
  // Drops the user's values of the settings the administrator gives a
  // value (in memory; see above). S_OK.
  HRESULT ResetToAdminValues();

  CATSettingRepository(const CATSettingRepository&) = delete;
  CATSettingRepository& operator=(const CATSettingRepository&) = delete;

 private:
  explicit CATSettingRepository(CATSettingRepositoryData* iData);
  ~CATSettingRepository();
  friend struct CATSettingRepositoryAccess;

  CATSettingRepositoryData* _data;
};

#endif
