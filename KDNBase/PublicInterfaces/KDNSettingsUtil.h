#ifndef KDNSettingsUtil_h
#define KDNSettingsUtil_h
// The settings repositories as the connector uses them. Every reader of a
// repository gets it here, so that the user hears, once per repository, of
// each file that could not be read whole (which file and why; the session
// works on with the defaults of what could not be read), and so that the
// administrator's locked options that the connector cannot take are refused
// before anything reads them.

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATSettingRepository;

class KDNSettingsUtil {
 public:
  // The repository pcName of the current settings folder
  // (CATSettingRepository::GetRepository; null only for a name that is no
  // single path component or when no settings folder can be found). The
  // first time a repository is handed out here, each of its files that could
  // not be read whole is told to the user (a warning box, the information
  // list in batch mode).
  static CATSettingRepository* GetRepository(const char* pcName);

  // The user options "KDNOptions", as GetRepository. The first time, each
  // option the administrator locks with a value the connector cannot take
  // (a value out of its range, of another type, more than one value, a
  // DMU clearance that is no number of 0 or more, a lock without a value,
  // more than one load mode locked on, or every load mode locked off) loses
  // the administrator's value and lock for the session, and the user is
  // told of each, by name.
  static CATSettingRepository* GetOptionsRepository();

  // An option the administrator locks in pRepository with a value the
  // caller cannot take, as GetOptionsRepository refuses its own: the
  // administrator's value and lock of pcKey are dropped for the session,
  // and the user is told the option by name, its file and usWhy.
  static void RefuseAdminOption(CATSettingRepository& Repository, const char* pcKey, const CATUnicodeString& usWhy);

  // Saves pRepository (null: there was no repository to save). On failure
  // the user is told which file could not be written and why, and E_FAIL is
  // returned without an error object; S_OK otherwise.
  static HRESULT SaveRepository(CATSettingRepository* pRepository);
  // What SaveRepository tells when the save fails: the user hears which
  // file of pRepository (null: there was no repository) could not be
  // written and why.
  static void TellNotSaved(CATSettingRepository* pRepository);

  // The int setting pcName of CATIA's own repository pcRepository, which
  // CATIA always writes, into *piValue; the repository into *ppRepository
  // (may be null). When the setting is missing or cannot be read the call
  // fails with the user error naming the setting and its file, saying that
  // usWhatFails.
  static HRESULT ReadCatiaSetting(const char* pcRepository, const char* pcName, const CATUnicodeString& usWhatFails,
                                  CATSettingRepository** ppRepository, int* piValue);
};

#endif
