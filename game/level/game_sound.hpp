#pragma once

/// An effect sound the gameplay code asks the level for; the sound manager plays it.
enum class GameSound { Impact, Explosion, Crumble, CoinCollect, Kick, FarKick, Tornado };
