#include "document/tessel_doc.h"

#include "document/demo_snr.h"
#include "framework/critical_section_lock.h"
#include "resource.h"

CTesselDoc::CTesselDoc() {
  InitializeCriticalSection(&m_lock);
  // "Save Rx Text" asks for a name the first time; "Save Rx Text As..." always does.
  m_commands.On(ID_FILE_SAVE, [this] { DoFileSave(); });
  m_commands.On(ID_FILE_SAVE_AS, [this] { DoSave(true); });
}

CTesselDoc::~CTesselDoc() {
  if (m_deleteQsoFields) m_deleteQsoFields(*this);
  if (m_newSamplesEvent) CloseHandle(m_newSamplesEvent);
  if (m_displayWakeEvent) CloseHandle(m_displayWakeEvent);
  DeleteCriticalSection(&m_lock);
}

bool CTesselDoc::OnNewDocument() {
  m_pSettings = std::make_unique<StationSettings>();

  m_sampleFormat = WAVEFORMATEX{};
  m_sampleFormat.wFormatTag = WAVE_FORMAT_PCM;
  m_sampleFormat.nChannels = 1;
  m_sampleFormat.wBitsPerSample = 16;
  m_sampleFormat.nSamplesPerSec = 11025;
  m_sampleFormat.nBlockAlign = static_cast<WORD>(m_sampleFormat.nChannels * (m_sampleFormat.wBitsPerSample / 8));
  m_sampleFormat.nAvgBytesPerSec = m_sampleFormat.nBlockAlign * m_sampleFormat.nSamplesPerSec;
  m_sampleFormat.cbSize = 0;

  // Read and written in the folder the program started in, wherever the
  // current folder is at exit.
  m_settingsPath = SettingsPathInCurrentFolder();
  if (!m_pSettings->Read(m_settingsPath)) m_pSettings->ApplyDefaults();

  m_displaySamples = std::make_unique<double[]>(kDisplaySamples);
  m_syncHistory = std::make_unique<double[]>(kSyncHistoryValues);
  m_syncHistogram.fill(0);
  m_newSamplesEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  m_displayWakeEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  m_overrun = 0;
  m_fastDemo = 0;
  SetDemoSnr(m_pSettings->demoSnr / 10.0);
  return true;
}

void CTesselDoc::OnCloseDocument() {
  if (!m_pSettings) return;
  // The signal thread may still be moving the receive frequency or demo mode
  // under the lock: what is written is a copy taken between its blocks.
  StationSettings settings;
  {
    CriticalSectionLock lock(m_lock);
    settings = *m_pSettings;
  }
  settings.Write(m_settingsPath.empty() ? std::string(kSettingsFileName) : m_settingsPath);
}

std::string CTesselDoc::SettingsPathInCurrentFolder() {
  const DWORD needed = GetCurrentDirectoryA(0, nullptr);
  if (needed == 0) return kSettingsFileName;
  std::string folder(needed, '\0');
  const DWORD length = GetCurrentDirectoryA(needed, folder.data());
  if (length == 0 || length >= needed) return kSettingsFileName;
  folder.resize(length);
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + kSettingsFileName;
}

void CTesselDoc::Serialize(CArchive& archive) {
  if (!archive.IsStoring() || !m_pReceivedText) return;
  const std::string text = m_pReceivedText->AllText();
  archive.Write(text.data(), text.size());
}

void CTesselDoc::SetDemoSnr(double snrDb) {
  const DemoAmplitudes amplitudes = ComputeDemoAmplitudes(snrDb);
  m_demoSignalAmplitude = amplitudes.signal;
  m_demoNoiseAmplitude = amplitudes.noise;
  if (m_pSettings) m_pSettings->demoSnr = amplitudes.storedSnrTenths;
}
