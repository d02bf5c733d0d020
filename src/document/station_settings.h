#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "document/font_record.h"

// The station settings record: option flags, PSK values, fonts, colours, the
// four sets of twelve macros, the operator's call sign and the engine's view
// mode. It lives for the whole run; "Settings.dat" holds it between runs
// (see settings_file.h for the file form).
//
// A plain record: every member is public and read and written directly.
// Flags are ints holding 0 or 1. Colours are Windows COLORREF values
// (red in the low byte, then green, then blue).
class StationSettings {
 public:
  static constexpr int kMacroSets = 4;
  static constexpr int kMacrosPerSet = 12;
  static constexpr int kMacroCount = kMacroSets * kMacrosPerSet;  // index = set * 12 + button
  static constexpr int kTabViewCount = 2;                         // "Spectrum", "Waterfall"

  // Centre position and zoom (1..10) of one frequency view of the display.
  struct TabView {
    int centre = 0;
    int zoom = 0;
  };

  // Every number, colour and font zero, every string empty, both macro
  // arrays holding kMacroCount empty entries.
  StationSettings() = default;
  virtual ~StationSettings() = default;

  // Writes the start-up defaults into every member that has one: flags,
  // numbers, colours, the three fonts, all 48 macro titles and texts and the
  // call sign. The engine view mode keeps its value.
  void ApplyDefaults();

  // Reads the settings file; on failure the record holds what was read up to
  // the point of failure and the caller decides whether to apply defaults.
  bool Read(const std::string& fileName);
  // Writes the settings file. The old file is replaced only by a complete new
  // one, so a failed write leaves it as it was.
  bool Write(const std::string& fileName);

  int mlDetector = 0;           // maximum-likelihood PSK detector
  int demoMode = 0;             // PSK engine runs on its synthetic signal
  int slowDisplay = 0;          // stronger averaging of spectrum and waterfall
  int slashZero = 0;            // show the digit zero as the slashed zero 0xD8
  int afc = 0;                  // automatic frequency control
  int net = 0;                  // transmit frequency follows receive frequency
  int lowerSideband = 0;        // QPSK in lower-sideband sense
  int echoTransmitText = 0;     // shape of the transmit markers in the receive pane
  int localTime = 0;            // local time instead of UTC in markers and clock
  int spare1 = 0;               // not stored, not used
  int noFrequencyToDxbase = 0;  // leave the frequency out of the DXbase record
  int default599 = 0;           // fill RSTR and RSTS with "599"
  int clearAfterLog = 0;        // clear the QSO fields after Log QSO
  int demoSnr = 0;              // demo signal-to-noise ratio, tenths of a dB
  int squelchThreshold = 0;     // PSK squelch threshold
  int pskMode = 0;              // 0 QPSK, 1 BPSK, 2 Morse keying of the carrier
  int clockAdjust = 0;          // sound-card clock correction, ppm, -5000..5000
  int currentMacroSet = 0;      // 0..3, the set the macro buttons show
  int pttPort = 0;              // 0 none, 1..4 COM1..COM4
  int receiveFrequency = 0;     // Hz, 100..2200
  int transmitFrequency = 0;    // Hz, 100..2200
  std::string callSign;         // the operator's own call sign
  // The call sign of a station not set up yet; it never goes on the air.
  static constexpr char kDefaultCallSign[] = "No Callsign Set";
  std::array<std::string, kMacroCount> macroTexts;
  std::array<std::string, kMacroCount> macroTitles;
  std::string engineViewMode;   // MMTTY command line last chosen; empty at first
  FontRecord receiveFont;
  FontRecord transmitFont;      // unsent transmit text
  FontRecord sentFont;          // sent and echoed transmit text
  std::uint32_t receiveBackground = 0;
  std::uint32_t transmitBackground = 0;
  std::uint32_t receiveColour = 0;
  std::uint32_t transmitColour = 0;
  std::uint32_t sentColour = 0;
  int displayTab = 0;           // 0 "Spectrum", 1 "Waterfall", 2 "Input", 3 "Data Sync"
  std::array<TabView, kTabViewCount> tabViews{};  // indexed by display tab
  float spareFloat = 0.0f;      // not stored, not used
  int spareInt = 0;             // not stored, not used
};
