#pragma once
// A second, separate design-time settings asset of the service layer with one video switch (on by default).
// Nothing in the game reads it.
class VideoSetting {
public:
    bool ShowVideo = true;
};
