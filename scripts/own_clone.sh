# Sourced by the scripts that build: refuses root in a clone another user
# owns, where the build would leave files that user can no longer replace.
if [[ $(id -u) -eq 0 ]]; then
  clone_owner=$(stat -c %u .)
  if [[ "$clone_owner" -ne 0 ]]; then
    clone_user=$(id -nu "$clone_owner" 2>/dev/null || echo "UID $clone_owner")
    echo "This clone belongs to $clone_user: run the command as $clone_user, not as root." >&2
    echo "As root it would leave build files here that $clone_user cannot replace;" >&2
    echo "the scripts call sudo themselves for the packages they install." >&2
    exit 1
  fi
fi
