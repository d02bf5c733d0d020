#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>

#include "document/received_text_source.h"
#include "document/station_settings.h"
#include "framework/document.h"

class CRcvEdit;
class CXmitEdit;
class CQsoFieldEdit;
class CTesselView;

// The one shared state object: station settings, transmit state, the QSO
// field texts, the panes and fields, and the signal engine's hand-over buffers.
class CTesselDoc : public CDocument {
 public:
  static constexpr int kQsoFieldCount = 11;
  static constexpr int kSyncBins = 20;
  static constexpr size_t kDisplaySamples = 2048;
  static constexpr size_t kSyncHistoryValues = 500;  // 250 (I, Q) pairs, 4000 bytes
  static constexpr char kSettingsFileName[] = "Settings.dat";

  // Order of the field control pointers.
  enum FieldControl { kCtlCall, kCtlRstr, kCtlRsts, kCtlFreq, kCtlQth, kCtlState, kCtlName, kCtlGrid, kCtlIota,
                      kCtlNotes, kCtlExch };
  // Order of the field texts.
  enum FieldText { kCall, kName, kRstr, kRsts, kFreq, kQth, kState, kGrid, kIota, kNotes, kExch };

  CTesselDoc();
  ~CTesselDoc() override;

  bool OnNewDocument() override;
  void OnCloseDocument() override;
  void Serialize(CArchive& archive) override;

  // Sets the demo signal and noise amplitudes for a signal-to-noise ratio in dB.
  void SetDemoSnr(double snrDb);

  // Flags and figures the signal and display threads share with the user
  // interface are atomics.
  std::atomic<int> m_fastDemo{0};
  std::atomic<int> m_overrun{0};
  // The panes, fields and console the higher rooms create and share through
  // the document; the document itself never calls them.
  CRcvEdit* m_pRcvEdit = nullptr;
  // The receive pane again, as the source of what "Save Rx Text" writes.
  ReceivedTextSource* m_pReceivedText = nullptr;
  CXmitEdit* m_pXmitEdit = nullptr;
  std::array<CQsoFieldEdit*, kQsoFieldCount> m_pFields{};
  // Set by the room that creates the QSO field controls: deletes them when
  // the document goes.
  void (*m_deleteQsoFields)(CTesselDoc& document) = nullptr;
  CTesselView* m_pConsole = nullptr;
  std::unique_ptr<StationSettings> m_pSettings;
  HWND m_hRcvWnd = nullptr;
  HWND m_hXmitWnd = nullptr;
  std::atomic<int> m_squelchOpen{0};
  std::atomic<int> m_displayBusy{1};
  std::atomic<int> m_startRequest{0};
  std::array<int, kSyncBins> m_syncHistogram{};  // under m_lock, like the history
  std::atomic<int> m_signalQuality{0};
  std::atomic<int> m_transmitState{0};  // 0 receive, 1 transmit
  std::array<std::string, kQsoFieldCount> m_fieldTexts;
  // A contest is set: a double-clicked number is its exchange, and the capture menu has "Exch".
  bool m_inContest = false;
  std::unique_ptr<double[]> m_displaySamples;
  double m_demoSignalAmplitude = 0.0;
  double m_demoNoiseAmplitude = 0.0;
  // Written by the signal thread and read by the display, both under m_lock.
  std::unique_ptr<double[]> m_syncHistory;
  HANDLE m_newSamplesEvent = nullptr;
  HANDLE m_displayWakeEvent = nullptr;
  CRITICAL_SECTION m_lock;
  WAVEFORMATEX m_sampleFormat{};

 private:
  // "Settings.dat" in the current folder, as a full path.
  static std::string SettingsPathInCurrentFolder();

  std::string m_settingsPath;  // fixed when the settings are read at start-up
};
