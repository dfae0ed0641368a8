"""The folders that go into the DLL, and the layers their files include each other by.

tools/lint.py and tools/include_check.py read these lists; docs/map.md ("The map") states
the same order, and tools/include_check.py fails when the two differ.
"""

# From the top down: a file includes only files of its own folder and of the folders after
# it.
PRODUCT_FOLDERS = ("plugin", "guard", "settings", "gamelog", "scripts", "host", "vecmath", "engine", "platform")

# The guard's levels, from the bottom up: a file includes only files of its own level and of
# the levels before it. A file and its header are one unit, named without the suffix. The
# first level is the guard's leaves.
GUARD_LEVELS = (
    # the leaves
    (
        "guard/guard_settings",
        "guard/combat_time",
        "guard/health_fractions",
        "guard/page_line",
        "guard/script_names",
        "guard/start_report",
        "guard/combat_trail_lines",
        "guard/vehicle_hits",
    ),
    # 1. the state, and what the rules know of the scripts
    ("guard/combat_state", "guard/period_countdown", "guard/soldier_script"),
    # 2. the listener interface and the listeners in force
    ("guard/period_listener", "guard/period_listeners"),
    # 3. the rules of a period
    ("guard/period_end", "guard/combat_period"),
    # 4. the listeners
    ("guard/combat_trail", "guard/combat_messages"),
    # 5. the scripts
    ("guard/combat_player", "guard/damaged_setter", "guard/block_refill"),
    # 6. start, level load and stop, the object-create hook, the scripts' registration
    ("guard/guard_lifecycle", "guard/listener_table", "guard/object_create_hook", "guard/script_registrations"),
)

# Includes that run up the folders, each exactly (file, included file), while their files
# wait to move; any other upward include fails, and so does an entry that no longer
# matches one. None is left.
KNOWN_UPWARD_INCLUDES = ()
