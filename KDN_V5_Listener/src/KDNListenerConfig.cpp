// The listener's configuration: "KdnListenerService.cfg" (or the file named
// by KDN_LISTENER_CONFIG_FILE), overridden by KDN_LISTENER_ environment
// variables, on top of the defaults.

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "KDNListener.h"

namespace {

std::string ConfigTrim(const std::string& sText) {
  const char* pcBlanks = " \t\r\n\f\v";
  const size_t iStart = sText.find_first_not_of(pcBlanks);
  if (iStart == std::string::npos) return std::string();
  return sText.substr(iStart, sText.find_last_not_of(pcBlanks) - iStart + 1);
}

std::string WithSeparator(const std::string& sFolder) {
  return !sFolder.empty() && sFolder.back() != '/' ? sFolder + "/" : sFolder;
}

std::string CatStartPath(const std::string& sCatiaDir) { return WithSeparator(sCatiaDir) + "win_b64/code/bin/CATSTART"; }

std::string ProgramFolder() {
  char Path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", Path, sizeof(Path) - 1);
  if (n <= 0) return ".";
  std::string Folder(Path, static_cast<size_t>(n));
  return Folder.substr(0, Folder.find_last_of('/'));
}

int ReadConfigFile(ListenerConfig* pConfig) {
  std::string Path;
  if (const char* pcFile = std::getenv("KDN_LISTENER_CONFIG_FILE")) {
    Path = pcFile;
  } else {
    Path = ProgramFolder() + "/KdnListenerService.cfg";
    if (::access(Path.c_str(), R_OK) != 0) Path = ProgramFolder() + "/../../../config/KdnListenerService.cfg";
  }
  std::ifstream In(Path);
  if (!In) {
    logConsole("ListenerConfig", "Failed to open config file [%s] with error code [%d]: %s", Path.c_str(), errno,
               std::strerror(errno));
    return 1;
  }
  std::string Line;
  while (std::getline(In, Line)) {
    if (Line.size() > 1023) {
      // A cut value would start the listener with a wrong path.
      logConsole("ListenerConfig", "Config file line longer than 1023 characters, refused");
      return 1;
    }
    if (!Line.empty() && Line[0] == '#') continue;
    Line = ConfigTrim(Line);
    if (Line.empty()) continue;
    const size_t iEquals = Line.find('=');
    const std::string Key = ConfigTrim(Line.substr(0, iEquals));
    std::string Value;
    if (iEquals != std::string::npos) {
      const size_t iStart = Line.find_first_not_of('=', iEquals);
      Value = iStart == std::string::npos ? std::string() : ConfigTrim(Line.substr(iStart, Line.find('=', iStart) - iStart));
    }
    auto Loaded = [&](const std::string& sShown) {
      logConsole("ListenerConfig", "Config file variable loaded [%s] with value [%s]", Key.c_str(), sShown.c_str());
    };
    if (Key == "LOG_LEVEL") {
      pConfig->LOG_LEVEL = parseLogLevel(Value);
      Loaded(Value);
    } else if (Key == "PORT") {
      if (parsePort(Value, &pConfig->PORT) != 0) return 1;
      logConsole("ListenerConfig", "Config file variable loaded [%s] with value [%d]", Key.c_str(), pConfig->PORT);
    } else if (Key == "CATIA_DIR") {
      pConfig->CATSTART_PATH = CatStartPath(Value);
      Loaded(Value);
      logConsole("ListenerConfig", "Created CATSTART_PATH: [%s]", pConfig->CATSTART_PATH.c_str());
    } else if (Key == "KDN_DIR" || Key == "KDN_XMAP") {
      (Key == "KDN_DIR" ? pConfig->KDN_DIR : pConfig->KDN_XMAP) = WithSeparator(Value);
      Loaded(WithSeparator(Value));
    } else if (Key == "LOG_DIR") {
      pConfig->LOG_DIR = Value, Loaded(Value);
    } else if (Key == "CATIA_ENV_FILE") {
      pConfig->CATIA_ENV_FILE = Value, Loaded(Value);
    } else if (Key == "CATIA_ENV_DIR") {
      pConfig->CATIA_ENV_DIR = Value, Loaded(Value);
    } else if (Key == "KDN_CERTIFICATE_FILE") {
      pConfig->KDN_CERTIFICATE_FILE = Value, Loaded(Value);
    } else if (Key == "KDN_KEY_FILE") {
      pConfig->KDN_KEY_FILE = Value, Loaded(Value);
    } else if (Key == "CREO_BATCH_FILE") {
      pConfig->CREO_BATCH_FILE = Value, Loaded(Value);
    } else if (Key == "ALLOWED_ORIGINS") {
      pConfig->ALLOWED_ORIGINS = Value, Loaded(Value);
    } else if (Key == "TOKEN_FILE") {
      pConfig->TOKEN_FILE = Value, Loaded(Value);
    } else if (Key == "HANDSHAKE_TIMEOUT" || Key == "READ_TIMEOUT" || Key == "LAUNCHER_TIMEOUT") {
      int* pValue = Key == "HANDSHAKE_TIMEOUT" ? &pConfig->HANDSHAKE_TIMEOUT
                    : Key == "READ_TIMEOUT"    ? &pConfig->READ_TIMEOUT
                                               : &pConfig->LAUNCHER_TIMEOUT;
      if (parseBoundedNumber(Key, Value, "a number of seconds", 1, kMaxTimeoutSeconds, pValue) != 0) return 1;
      logConsole("ListenerConfig", "Config file variable loaded [%s] with value [%d]", Key.c_str(), *pValue);
    } else if (Key == "MAX_WAITING") {
      if (parseBoundedNumber(Key, Value, "a number of clients", 1, kMaxWaiting, &pConfig->MAX_WAITING) != 0) return 1;
      logConsole("ListenerConfig", "Config file variable loaded [%s] with value [%d]", Key.c_str(), pConfig->MAX_WAITING);
    } else {
      logConsole("ListenerConfig", "Ignoring unknown config file variable [%s] with value [%s]", Key.c_str(),
                 Value.c_str());
    }
  }
  return 0;
}

}  // namespace

int parseLogLevel(const std::string& sText) {
  if (sText == "DEBUG") return 0;
  if (sText == "INFO") return 1;
  if (sText == "ERROR") return 2;
  logConsole("ListenerConfig", "Unknown log level [%s] defined in environment variable [%s], using default [%s]",
             sText.c_str(), "KDN_LISTENER_LOG_LEVEL", "ERROR");
  return 2;
}

int parseBoundedNumber(const std::string& sKey, const std::string& sText, const char* pcWhat, int iMin, int iMax,
                       int* pValue) {
  const std::string Text = ConfigTrim(sText);
  // An empty value keeps the default.
  if (Text.empty()) return 0;
  // Digits alone, within the bounds: anything else would start the listener
  // with a value nobody meant (a time-out of 0 waits for ever, one cut to
  // another number ends what it should not).
  bool bDigits = true;
  for (char c : Text) bDigits = bDigits && c >= '0' && c <= '9';
  const long Value = bDigits && Text.size() <= 9 ? std::strtol(Text.c_str(), nullptr, 10) : -1;
  if (Value < iMin || Value > iMax) {
    logConsole("ListenerConfig", "%s [%s] is not %s from %d to %d", sKey.c_str(), Text.c_str(), pcWhat, iMin, iMax);
    return 1;
  }
  *pValue = static_cast<int>(Value);
  return 0;
}

int parsePort(const std::string& sText, int* pPort) {
  // A port the listener cannot have (a number out of range would be cut to
  // 16 bits, 0 would be any port) or a number with something after it: the
  // listener does not start rather than listen where nobody expects it.
  *pPort = 8181;
  return parseBoundedNumber("PORT", sText, "a port number", 1, 65535, pPort);
}

int loadListenerConfig(ListenerConfig* pConfig) {
  *pConfig = ListenerConfig();
  if (const char* pcTemp = std::getenv("TEMP")) {
    pConfig->LOG_DIR = pcTemp;
    logConsole("ListenerConfig", "Initialized logging directory to: %s", pcTemp);
  } else {
    pConfig->LOG_DIR = "/tmp";
  }
  if (ReadConfigFile(pConfig) != 0) {
    logConsole("ListenerConfig", "Failed to read config file");
    return 1;
  }
  // In this order; each one set replaces the file's value.
  enum class OverrideKind { Level, Text, CatiaDir, Folder };
  struct Override {
    const char* pcName;
    OverrideKind Kind;
    std::string* pField;
  };
  const Override Overrides[] = {{"KDN_LISTENER_LOG_LEVEL", OverrideKind::Level, nullptr},
                                {"KDN_LISTENER_LOG_DIR", OverrideKind::Text, &pConfig->LOG_DIR},
                                {"KDN_LISTENER_CATIA_DIR", OverrideKind::CatiaDir, &pConfig->CATSTART_PATH},
                                {"KDN_LISTENER_CATIA_ENV_FILE", OverrideKind::Text, &pConfig->CATIA_ENV_FILE},
                                {"KDN_LISTENER_CATIA_ENV_DIR", OverrideKind::Text, &pConfig->CATIA_ENV_DIR},
                                {"KDN_LISTENER_KDN_DIR", OverrideKind::Folder, &pConfig->KDN_DIR},
                                {"KDN_LISTENER_KDNXMAP", OverrideKind::Folder, &pConfig->KDN_XMAP},
                                {"KDN_LISTENER_CERTIFICATE_FILE", OverrideKind::Text, &pConfig->KDN_CERTIFICATE_FILE},
                                {"KDN_LISTENER_KEY_FILE", OverrideKind::Text, &pConfig->KDN_KEY_FILE}};
  for (const Override& Entry : Overrides) {
    const char* pcValue = std::getenv(Entry.pcName);
    if (!pcValue) continue;
    std::string Shown = pcValue;
    switch (Entry.Kind) {
      case OverrideKind::Level: pConfig->LOG_LEVEL = parseLogLevel(pcValue); break;
      case OverrideKind::Text: *Entry.pField = pcValue; break;
      // The console shows the folder as given.
      case OverrideKind::CatiaDir: *Entry.pField = CatStartPath(pcValue); break;
      case OverrideKind::Folder: Shown = *Entry.pField = WithSeparator(pcValue); break;
    }
    logConsole("ListenerConfig", "Environment variable loaded [%s] with value [%s]", Entry.pcName, Shown.c_str());
  }
  if (pConfig->CATSTART_PATH.empty() || pConfig->CATIA_ENV_FILE.empty()) {
    logError("ListenerConfig", "Failed to load either %s or %s, check config file", "CATIA_DIR", "CATIA_ENV_FILE");
    return 1;
  }
  return 0;
}

void dumpListenerConfig(const ListenerConfig& Config) {
  auto Shown = [](const std::string& sValue) { return sValue.empty() ? "null" : sValue.c_str(); };
  const char* pcLevel = Config.LOG_LEVEL == 0 ? "DEBUG" : Config.LOG_LEVEL == 1 ? "INFO" : Config.LOG_LEVEL == 2 ? "ERROR" : "UNKNOWN";
  logInfo("ListenerConfig",
          "Using config:\n%s: %s\n%s: %s\n%s: %d\nCATSTART_PATH: %s\n%s: %s\n%s: %s\n%s: %s\n%s: %s\n%s: %s\n%s: %s",
          "LOG_DIR", Shown(Config.LOG_DIR), "LOG_LEVEL", pcLevel, "PORT", Config.PORT, Shown(Config.CATSTART_PATH),
          "CATIA_ENV_DIR", Shown(Config.CATIA_ENV_DIR), "CATIA_ENV_FILE", Shown(Config.CATIA_ENV_FILE), "KDN_DIR",
          Shown(Config.KDN_DIR), "KDN_XMAP", Shown(Config.KDN_XMAP), "KDN_CERTIFICATE_FILE",
          Shown(Config.KDN_CERTIFICATE_FILE), "KDN_KEY_FILE", Shown(Config.KDN_KEY_FILE));
}
