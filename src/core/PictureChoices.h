// Where the picture forms' Load Picture and Save Picture commands last chose to take a picture from and
// put it to: a file, or else the clipboard. Kept for the run only, never in the settings.
#pragma once

class PictureChoices {
public:
    bool LoadPictureFromFile() const { return m_bLoadPictureFromFile; }
    void SetLoadPictureFromFile(bool fromFile) { m_bLoadPictureFromFile = fromFile; }
    bool SavePictureToFile() const { return m_bSavePictureToFile; }
    void SetSavePictureToFile(bool toFile) { m_bSavePictureToFile = toFile; }

private:
    bool m_bLoadPictureFromFile = true;
    bool m_bSavePictureToFile = true;
};
